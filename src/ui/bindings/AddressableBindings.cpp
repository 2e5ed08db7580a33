/*
 * Puts loaded content in place once the resolver delivers it. The picture bindings inherit the
 * loading and only finish an arrival in OnArrived, while the template binding runs its own request
 * and swaps copies.
 */
#include "ui/bindings/AddressableBindings.h"

#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger AddressableBindingsLog("AddressableBindings");

} // namespace

void AddressableImageBinding::Describe(Fields<AddressableImageBinding>& fields) {
    fields.Base<AddressablePictureBinding>().Field("nativeSize",
                                                   &AddressableImageBinding::SetNativeWhenSizePropertyUpdated);
}

void AddressableImageBinding::OnArrived(Image& image, const Picture& picture) {
    if (SetNativeWhenSizePropertyUpdated) image.Object().Rect()->SetSize(picture.Size);
    // Prepare or an empty key may have switched the image off, so an arrival has to switch it on
    // again.
    image.SetEnabled(true);
}

void AddressableSpriteRendererBinding::OnArrived(SpriteRenderer& renderer, const Picture& picture) {
    if (Object().Tag() != IdleLayerCommonTag) renderer.SetEnabled(true);
    AddressableBindingsLog.Debug("SpriteRenderer loaded: {}", picture.Name);
}

void AddressableTemplateBinding::Describe(Fields<AddressableTemplateBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("container", &AddressableTemplateBinding::Container)
        .Field("placeholder", &AddressableTemplateBinding::Placeholder);
}

// Requests are counted, since a key that comes back while it is loading must still give one copy only.
void AddressableTemplateBinding::PropertyUpdated(const std::string& key) {
    if (_instance) _instance->Destroy();
    if (Placeholder) Placeholder->SetActive(true);

    // The count rises even for an empty key, so clearing the key also discards a load under way.
    // For keys A, B, A the requests are 1, 2 and 3, and only the third makes a copy.
    const auto arrive = [this, request = ++_requests](const Template& source) {
        if (request != _requests) return;
        if (Placeholder) Placeholder->SetActive(false);
        _instance = source.Instantiate(Container ? Container.Get() : &Object());
    };
    if (!key.empty()) Require<IAddressableContentResolver>().GetAssetReferenceByKey<Template>(key, Guard(arrive));
}

} // namespace vallowyn
