#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Sprite.h"

namespace vallowyn {

// How a picture meets a rectangle of other proportions. One that has borders is sliced unless told otherwise.
VALLOWYN_ENUM(ImageMode, Fit, Cover, Stretch, Sliced, Tiled);

// Shows a sprite, tinted by the graphic's colour, whole or in part.
class Image final : public Graphic {
public:
    static void Describe(Fields<Image>& fields);

    Image() : Graphic({.IsBackground = true, .ColorIsTint = true}) {}

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);
    // Shown in the sprite's place while it is not empty. A control uses it for its unavailable look.
    void SetOverride(Sprite sprite);
    // The box that the image shows, to be changed. An image that showed none begins with a clear one.
    BoxStyle& EditBox();

    void SetMode(ImageMode mode);
    // The size of one tile; the picture's own size while it is zero.
    void SetTileSize(glm::vec2 size);
    // From 0 for grey to 1 for full colour.
    void SetSaturation(float saturation);

    float FillAmount() const { return _fill.Amount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method);

    float NaturalWidth() const override;
    float NaturalHeight(float width) const override;
    bool StopsPointer() const override { return static_cast<bool>(_sprite); }

private:
    void Paint(Painter& painter, const Rect& area) override;
    void PaintBox(Painter& painter, Rect area, const BoxStyle& box) const;
    void PaintPicture(Painter& painter, const Rect& area, const PicturePtr& picture) const;
    ImageMode ModeFor(const Picture& picture) const;
    bool HasNaturalSize() const;

    Sprite _sprite;
    Sprite _override;
    std::optional<ImageMode> _mode;
    glm::vec2 _tileSize{0};
    float _saturation = 1;
    PartialFill _fill;
};

} // namespace vallowyn
