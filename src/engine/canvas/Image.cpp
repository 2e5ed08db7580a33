/*
 * Shows a sprite, which may hold a box, a picture or both, and tells the layout how much room it
 * wants. What can alter the natural size goes through Remeasure, and what alters just the look
 * through Repaint.
 */
#include "engine/canvas/Image.h"

#include <algorithm>

#include "base/reflect/Fields.h"

namespace vallowyn {

void Image::Describe(Fields<Image>& fields) {
    fields.Base<Graphic>()
        .Accessor("sprite", &Image::GetSprite, &Image::SetSprite)
        .Setter("mode", &Image::SetMode)
        .Setter("tileSize", &Image::SetTileSize)
        .Setter("saturation", &Image::SetSaturation)
        .Accessor("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Setter("fillMethod", &Image::SetFillMethod);
}

void Image::SetSprite(Sprite sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    Remeasure();
}

void Image::SetOverride(Sprite sprite) {
    // The natural size is taken from _sprite alone, so an override changes the look without moving
    // the layout.
    _override = std::move(sprite);
    Repaint();
}

BoxStyle& Image::EditBox() {
    // A sprite without a box is replaced whole by a clear box, its picture included. The caller
    // may edit the result after Repaint, because painting waits for the next Draw.
    if (!_sprite.Box) SetSprite({"", BoxStyle{.Fill = Color::Clear()}});
    Repaint();
    return *_sprite.Box;
}

void Image::SetMode(ImageMode mode) {
    _mode = mode;
    Remeasure();
}

void Image::SetTileSize(glm::vec2 size) {
    _tileSize = size;
    Repaint();
}

void Image::SetSaturation(float saturation) {
    if (std::exchange(_saturation, saturation) != saturation) Repaint();
}

// Progress is often a ratio whose divisor may be 0, so what is not a number counts as empty.
void Image::SetFillAmount(float amount) {
    // Comparisons with NaN are false, which leads it to 0.
    amount = amount > 0 ? std::min(amount, 1.0f) : 0;
    if (std::exchange(_fill.Amount, amount) != amount) Repaint();
}

void Image::SetFillMethod(FillMethod method) {
    _fill.Method = method;
    Repaint();
}

ImageMode Image::ModeFor(const Picture& picture) const {
    // A picture with borders is made to be stretched between them, so it is sliced unless a mode
    // was set.
    return _mode.value_or(picture.Borders == Insets() ? ImageMode::Fit : ImageMode::Sliced);
}

// A picture that adapts to any rectangle is a background, and asks for no room.
bool Image::HasNaturalSize() const {
    return _sprite.Art && ModeFor(*_sprite.Art) == ImageMode::Fit;
}

float Image::NaturalWidth() const {
    if (!HasNaturalSize()) return 0;
    const glm::vec2 size = _sprite.Art->Size;
    const Length height = Object().Rect()->Height();
    // A picture of 200 by 100 in a fixed height of 50 asks for a width of 100.
    return height.Mode == Length::Kind::Fixed ? height.Value * size.x / size.y : size.x;
}

float Image::NaturalHeight(float width) const {
    if (!HasNaturalSize()) return 0;
    const glm::vec2 size = _sprite.Art->Size;
    const bool isWidthChosen = Object().Rect()->Width().Mode != Length::Kind::Unset;
    // Where no width was chosen, the picture doesn't grow past its own: 200 by 100 in a width of
    // 300 asks for a height of 100, but of 150 if that width was chosen.
    return (isWidthChosen ? width : std::min(width, size.x)) * size.y / size.x;
}

void Image::Paint(Painter& painter, const Rect& area) {
    if (_fill.Amount <= 0 || area.IsEmpty()) return;
    // An override replaces the whole sprite, box and picture together.
    const Sprite& shown = _override ? _override : _sprite;
    if (shown.Box) PaintBox(painter, area, *shown.Box);
    if (shown.Art) PaintPicture(painter, area, shown.Art);
}

// A bar is shortened rather than cut, so that its end stays round.
void Image::PaintBox(Painter& painter, Rect area, const BoxStyle& box) const {
    if (_fill.Method != FillMethod::LeftToRight) return painter.DrawBox(area, box, _fill);
    // Two radii leave room for both round ends. A bar of 200 by 20 with radius 10, filled to 0.02,
    // would be 4 wide and is drawn 20 wide. The area's own sides cap this, so it can't outgrow its
    // track.
    const float shortest = std::min({2 * box.Radii.x, area.Height(), area.Width()});
    area.Max.x = area.Min.x + std::max(area.Width() * _fill.Amount, shortest);
    painter.DrawBox(area, box);
}

void Image::PaintPicture(Painter& painter, const Rect& area, const PicturePtr& picture) const {
    const PictureStyle style{.Saturation = _saturation};
    switch (ModeFor(*picture)) {
    // Of the modes, this one alone heeds the padding.
    case ImageMode::Fit: return painter.DrawPicture(picture, Padded(area).Fitted(picture->Size), style, _fill);
    case ImageMode::Cover: return painter.DrawPicture(picture, area.Covered(picture->Size), style, _fill);
    case ImageMode::Stretch: return painter.DrawPicture(picture, area, style, _fill);
    case ImageMode::Sliced: return painter.DrawSliced(picture, area, style, _fill);
    // A tile width of 0 or less stands for the picture's own size. The fill isn't passed on, so
    // tiles cover the area at any amount above 0.
    case ImageMode::Tiled: return painter.DrawTiled(picture, area, _tileSize.x > 0 ? _tileSize : picture->Size, style);
    }
}

} // namespace vallowyn
