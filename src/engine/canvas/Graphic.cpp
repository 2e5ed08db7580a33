/*
 * Keeps the quads that a graphic has painted and copies them into each new frame, painting again
 * when they no longer fit. Setters just mark the quads stale or note a visible change; the
 * painting waits until a canvas's walk calls Draw, which skips what can't be seen, refreshes the
 * quads through PaintIfStale and appends them with the current map and tint.
 */
#include "engine/canvas/Graphic.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "engine/scene/Scene.h"

namespace vallowyn {

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Accessor("color", &Graphic::GetColor, &Graphic::SetColor);
}

void Graphic::OnAttached() {
    RectTransform& rect = Object().GetOrAddComponent<RectTransform>();
    std::vector<Graphic*>& graphics = rect.Attached().Graphics;
    // The walk draws in the order of this list, so a background goes to the front of it.
    graphics.insert(_traits.IsBackground ? graphics.begin() : graphics.end(), this);
    rect.Invalidate();
}

void Graphic::OnDetached() {
    if (RectTransform* rect = Object().Rect()) {
        std::erase(rect->Attached().Graphics, this);
        rect->Invalidate();
    }
}

void Graphic::OnEnabled() {
    GetScene().NoteVisibleChange();
}

void Graphic::OnDisabled() {
    GetScene().NoteVisibleChange();
}

void Graphic::SetColor(Color color) {
    const Color before = std::exchange(_color, color);
    if (before == color) return;
    // Alpha is applied in Draw, so a fade keeps the quads even where the colour is painted in.
    if (!_traits.ColorIsTint && before.WithAlpha(1) != color.WithAlpha(1)) _isStale = true;
    if (IsActiveAndEnabled()) GetScene().NoteVisibleChange();
}

void Graphic::Repaint() {
    _isStale = true;
    if (IsActiveAndEnabled()) GetScene().NoteVisibleChange();
}

void Graphic::Remeasure() {
    Repaint();
    Object().Rect()->Invalidate();
}

Rect Graphic::Padded(const Rect& area) const {
    const Insets& padding = Object().Rect()->Padding();
    return {area.Min + glm::vec2(padding.Left, padding.Top), area.Max - glm::vec2(padding.Right, padding.Bottom)};
}

void Graphic::Draw(const Target& target) {
    // Shadows and outlines reach a little beyond the rectangle.
    constexpr float Overhang = 80;
    const Color tint = (_traits.ColorIsTint ? _color : Color()).WithAlpha(_color.A * target.Alpha);
    // Returns before painting, so a stale graphic stays stale, at no cost, until it comes into
    // view.
    if (tint.A <= 0 || !target.ToPixels.Bounds(target.Area.Grown(Overhang)).Overlaps(target.VisiblePixels)) return;

    PaintIfStale(target);
    const float unit = 1 / _paintedScale;
    // Quads are in painted pixels with y down, the area in units with y up. At scale 2, in an area
    // from (10, 20) to (60, 50), (0, 0) lands on (10, 50) and (100, 60) on (60, 20).
    const Affine2 fromPainted{{unit, 0}, {0, -unit}, {target.Area.Min.x, target.Area.Max.y}};
    target.List.Append(_quads, target.ToPixels * fromPainted, tint);
}

// Pictures are rasterised for the element's size at rest, or for a larger one. A pop from nothing or a small pulse
// therefore needs no new raster.
void Graphic::PaintIfStale(const Target& target) {
    constexpr float BlurryAbove = 1.3f;
    const Affine2& toPixels = target.ToPixels;
    const float squaredScale = std::max(glm::dot(toPixels.X, toPixels.X), glm::dot(toPixels.Y, toPixels.Y));
    // Quads painted at 2 serve up to 2.6, and at any smaller scale.
    const float sharpUpTo = _paintedScale * BlurryAbove;
    const Insets& padding = Object().Rect()->Padding();
    if (!_isStale && target.Area.Size() == _paintedSize && target.RestScale == _paintedRestScale &&
        squaredScale <= sharpUpTo * sharpUpTo && padding == _paintedPadding)
        return;

    _isStale = false;
    _paintedSize = target.Area.Size();
    _paintedRestScale = target.RestScale;
    // The last bound keeps the division by _paintedScale in Draw finite.
    _paintedScale = std::max({std::sqrt(squaredScale), target.RestScale, 1e-3f});
    _paintedPadding = padding;
    _quads.Clear();
    Painter painter(_quads, target.Rasters, Affine2::Scaling(glm::vec2(_paintedScale)));
    Paint(painter, {{0, 0}, _paintedSize});
}

} // namespace vallowyn
