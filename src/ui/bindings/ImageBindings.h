#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/NavigationEvents.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/bindings/TargetBinding.h"

namespace vallowyn {

// Shows the picture at a path, and is silent when there is none.
class ImageStringBinding final : public TargetBinding<Image, std::string> {
public:
    static void Describe(Fields<ImageStringBinding>& fields);

    std::string ParentDirectory;
    bool DisableComponentOnNull = false;
    Sprite OptionalFallbackImage;

private:
    void Show(Image& image, const std::string& path) override;
};

// Shows a picture that the view model holds, such as a downloaded one.
class ImageTextureBinding final : public TargetBinding<Image, PicturePtr> {
    void Show(Image& image, const PicturePtr& picture) override { image.SetSprite(picture); }
};

// Swaps the image's sprite while one layer of the game has the focus.
class ImageFocusBinding final : public TargetBinding<Image, FocusTarget> {
public:
    static void Describe(Fields<ImageFocusBinding>& fields);

    FocusTarget SwapImageTargetOnFocus = FocusTarget::None;
    Sprite FocusedSprite;

private:
    void Prepare(Image& image) override { _defaultSprite = image.GetSprite(); }
    void Show(Image& image, FocusTarget focus) override;

    Sprite _defaultSprite;
};

// Colours a graphic by an HTML colour text. Any other text changes nothing.
template <class On>
class ColorTextBinding final : public TargetBinding<On, std::string> {
    void Show(On& graphic, const std::string& text) override {
        if (const std::optional<Color> color = Color::Parse(text)) graphic.SetColor(*color);
    }
};

using ColourHexStringBinding = ColorTextBinding<Graphic>;
using FontColorBinding = ColorTextBinding<Label>;

// The same for an image, which keeps the opacity that its template gave it.
class ImageColorBinding final : public TargetBinding<Image, std::string> {
    void Prepare(Image& image) override { _imageAlpha = image.GetColor().A; }
    void Show(Image& image, const std::string& text) override;

    float _imageAlpha = 1;
};

// Sets the opacity of the graphics that are active on and below its object when it is created.
class GraphicOpacityBinding final : public PropertyBinding<float> {
    void OnCreated() override;
    void PropertyUpdated(float alpha) override;

    std::vector<Handle<Graphic>> _graphics;
};

} // namespace vallowyn
