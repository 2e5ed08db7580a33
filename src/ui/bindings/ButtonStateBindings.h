#pragma once

#include <string>

#include "engine/canvas/Label.h"
#include "engine/controls/Button.h"
#include "ui/bindings/TargetBinding.h"

// The bindings that show a flag as the look and the availability of a button.

namespace vallowyn {

// Whether a button, or any other control, can be used.
class ButtonInteractableBinding final : public TargetBinding<Control, bool> {
public:
    static void Describe(Fields<ButtonInteractableBinding>& fields);

    bool Inverted = false;

private:
    void Show(Control& control, bool value) override { control.SetInteractable(value != Inverted); }
};

// The same, with a sprite and a text colour for each state.
class DisableButtonBinding final : public TargetBinding<Button, bool> {
public:
    static void Describe(Fields<DisableButtonBinding>& fields);

    Handle<Label> Text;
    bool ChangeTextColor = true;
    Sprite EnabledButtonSprite;
    Sprite DisabledButtonSprite;
    Color EnabledFontColor;
    Color DisabledFontColor;

private:
    void Show(Button& button, bool isEnabled) override;
};

// Makes a button read "On" or "Off", in colours to match.
class ToggleButtonBinding final : public TargetBinding<Button, bool> {
public:
    static void Describe(Fields<ToggleButtonBinding>& fields);

    // Active only while on.
    Handle<Image> Mark;
    Handle<Label> Text;
    bool ChangeText = true;
    Color OnButtonColor;
    Color OffButtonColor;
    Color OnFontColor;
    Color OffFontColor;
    std::string OnText = "On";
    std::string OffText = "Off";

private:
    void Show(Button& button, bool isOn) override;
};

// Shows one of two objects as the face of a button.
class ToggleSceneObjectButtonBinding final : public TargetBinding<Button, bool> {
public:
    static void Describe(Fields<ToggleSceneObjectButtonBinding>& fields);

    Handle<GameObject> OnTransform;
    Handle<GameObject> OffTransform;
    bool Inverted = false;

private:
    void Show(Button& button, bool value) override;
};

} // namespace vallowyn
