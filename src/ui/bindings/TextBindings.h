#pragma once

#include <optional>
#include <string>

#include "engine/canvas/Label.h"
#include "ui/bindings/TargetBinding.h"

namespace vallowyn {

// Shows the text of a localization key, inside its format. What is no key is shown as it is.
class TextBinding final : public TextBindingBase {
    void Set(const std::string& key) override;
};

// Shows its value untranslated, as a player's name must be.
class RawTextBinding final : public TextBindingBase {};

// Translates one fixed key when it is created. It needs no view model. A label made before the game's texts had
// loaded, as on the screens' root, still shows its key: it is translated again each time it is shown, until it reads
// as a text.
class LocalizedTextBinding final : public Component {
public:
    static void Describe(Fields<LocalizedTextBinding>& fields);

    std::string Key;
    Handle<Label> Target;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void Translate();
};

// Names its object after the value, so that the tutorial can find it.
class TransformNameStringBinding final : public PropertyBinding<std::string> {
public:
    static void Describe(Fields<TransformNameStringBinding>& fields);

    std::string Format = "{0}";

private:
    void PropertyUpdated(const std::string& value) override;
};

// Shows one font for true and another for false, provided that it has both.
class FontAssetBooleanBinding final : public TargetBinding<Label, bool> {
public:
    static void Describe(Fields<FontAssetBooleanBinding>& fields);

    std::optional<FontWeight> WhenTrue;
    std::optional<FontWeight> WhenFalse;

private:
    void Show(Label& label, bool value) override;
};

} // namespace vallowyn
