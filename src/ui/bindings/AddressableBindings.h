#pragma once

#include <string>
#include <string_view>

#include "core/services/ServiceContainer.h"
#include "engine/canvas/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/bindings/TargetBinding.h"
#include "ui/content/AddressableContentResolver.h"

// The bindings whose value is a content key. Each ignores an asset that arrives after the key has changed again.

namespace vallowyn {

// Marks the sprites that are switched on and off with the island's canvas, and by nothing else.
inline constexpr std::string_view IdleLayerCommonTag = "IdleLayerCommon";

// Shows the picture of a key on an image or a sprite renderer, and a placeholder until it has arrived.
template <class On>
class AddressablePictureBinding : public TargetBinding<On, std::string> {
public:
    static void Describe(Fields<AddressablePictureBinding>& fields) {
        fields.template Base<TargetBinding<On, std::string>>()
            .Field("placeholder", &AddressablePictureBinding::Placeholder)
            .Field("disableImageIfNullPath", &AddressablePictureBinding::DisableImageIfNullPath);
    }

    Sprite Placeholder;
    bool DisableImageIfNullPath = false;

private:
    virtual void OnArrived(On& target, const Picture& picture) = 0;

    void Prepare(On& target) final {
        if (DisableImageIfNullPath && !Placeholder) target.SetEnabled(false);
    }

    void Show(On& target, const std::string& key) final {
        _key = key;
        target.SetSprite(Placeholder);
        if (key.empty()) {
            if (DisableImageIfNullPath) target.SetEnabled(false);
            return;
        }
        const auto arrive = [this, key](const PicturePtr& picture) {
            if (key != _key || !this->Target) return;
            this->Target->SetSprite(picture);
            OnArrived(*this->Target, *picture);
        };
        Require<IAddressableContentResolver>().GetAssetReferenceByKey<PicturePtr>(key, this->Guard(arrive));
    }

    std::string _key;
};

// The picture of a key in the user interface.
class AddressableImageBinding final : public AddressablePictureBinding<Image> {
public:
    static void Describe(Fields<AddressableImageBinding>& fields);

    bool SetNativeWhenSizePropertyUpdated = false;

private:
    void OnArrived(Image& image, const Picture& picture) override;
};

// The picture of a key in the world.
class AddressableSpriteRendererBinding final : public AddressablePictureBinding<SpriteRenderer> {
    void OnArrived(SpriteRenderer& renderer, const Picture& picture) override;
};

// Keeps one copy of the template of a key.
class AddressableTemplateBinding final : public PropertyBinding<std::string> {
public:
    static void Describe(Fields<AddressableTemplateBinding>& fields);

    // Where the copy goes; the binding's own object unless it is set.
    Handle<GameObject> Container;
    // Active until the template has arrived.
    Handle<GameObject> Placeholder;

private:
    void PropertyUpdated(const std::string& key) override;

    Handle<GameObject> _instance;
    int _requests = 0;
};

} // namespace vallowyn
