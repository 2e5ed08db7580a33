/*
 * Changes images and other graphics to follow a path, the focus, a colour text or an opacity. What
 * a later update must restore or reuse is captured beforehand: Prepare keeps the default sprite
 * and the opacity, and OnCreated collects the graphics to fade.
 */
#include "ui/bindings/ImageBindings.h"

#include "core/services/ServiceContainer.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {

void ImageStringBinding::Describe(Fields<ImageStringBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("parentDirectory", &ImageStringBinding::ParentDirectory)
        .Field("disableComponentOnNull", &ImageStringBinding::DisableComponentOnNull)
        .Field("optionalFallbackImage", &ImageStringBinding::OptionalFallbackImage);
}

void ImageStringBinding::Show(Image& image, const std::string& path) {
    const Sprite sprite =
        Require<ResourceLoader>().GetSprite(ParentDirectory.empty() ? path : ParentDirectory + '/' + path);
    // The fallback applies only while DisableComponentOnNull is off. With it on, a missing sprite
    // disables the image instead, and a later sprite enables it again.
    if (!sprite && !DisableComponentOnNull && OptionalFallbackImage) return image.SetSprite(OptionalFallbackImage);
    image.SetEnabled(sprite || !DisableComponentOnNull);
    image.SetSprite(sprite);
}

void ImageFocusBinding::Describe(Fields<ImageFocusBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("swapImageTargetOnFocus", &ImageFocusBinding::SwapImageTargetOnFocus)
        .Field("focusedSprite", &ImageFocusBinding::FocusedSprite);
}

void ImageFocusBinding::Show(Image& image, FocusTarget focus) {
    image.SetSprite(focus == SwapImageTargetOnFocus ? FocusedSprite : _defaultSprite);
}

void ImageColorBinding::Show(Image& image, const std::string& text) {
    // Any opacity in the text gives way to the one kept by Prepare.
    if (const std::optional<Color> color = Color::Parse(text)) image.SetColor(color->WithAlpha(_imageAlpha));
}

void GraphicOpacityBinding::OnCreated() {
    for (Graphic* graphic : Object().GetComponentsInChildren<Graphic>()) _graphics.emplace_back(graphic);
}

void GraphicOpacityBinding::PropertyUpdated(float alpha) {
    // The list is not refreshed after creation, so a handle may have become empty since and is
    // tested at each update.
    for (const Handle<Graphic>& graphic : _graphics)
        if (graphic) graphic->SetAlpha(alpha);
}

} // namespace vallowyn
