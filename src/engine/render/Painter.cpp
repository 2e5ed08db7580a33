/*
 * Turns boxes, pictures, tiles and distance fields into quads on a draw list. Each shape is built
 * upright in the caller's units, cut by EmitFilled to the share that a partial fill shows, and
 * only then tinted and moved into pixels by Emit. That order matters, as cutting reads a quad's
 * first and last corners as a rectangle. Later quads cover earlier ones, so shadows, lips and
 * outlines are added before what they lie behind.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vallowyn {
namespace {

constexpr float FullTurn = 2 * std::numbers::pi_v<float>;
constexpr Rect UnitRect{{0, 0}, {1, 1}};

std::array<glm::vec2, 4> CornersOf(const Rect& rect) {
    return {rect.Min, {rect.Max.x, rect.Min.y}, {rect.Min.x, rect.Max.y}, rect.Max};
}

Quad MakeQuad(QuadKind kind, const Rect& rect, const Rect& uv, Color color) {
    const Color32 packed = Color32::From(color);
    return {.Corners = CornersOf(rect), .Uvs = CornersOf(uv), .Colors = {packed, packed, packed, packed}, .Kind = kind};
}

// The quad reaches `margin` beyond the box, to leave room for its smoothed or blurred edge.
Quad MakeBox(const Rect& box, glm::vec4 radii, float margin, Color color) {
    // Corners and Uvs grow together, so the Uvs still measure from the box's centre. A box of 100
    // by 40 with a margin of 1 gets corners 102 by 42 apart and Uvs from (-51, -21) to (51, 21),
    // while HalfSize stays (50, 20) and no radius may pass 20.
    const Rect area = box.Grown(margin);
    Quad quad = MakeQuad(QuadKind::Box, area, area.Moved(-box.Center()), color);
    quad.HalfSize = box.Size() / 2.f;
    quad.Radii = glm::clamp(radii, 0.f, std::min(quad.HalfSize.x, quad.HalfSize.y));
    return quad;
}

// The part of an upright quad that lies between four other corners.
Quad Cut(const Quad& quad, const std::array<glm::vec2, 4>& corners) {
    const Rect area{quad.Corners[0], quad.Corners[3]};
    const Rect uv{quad.Uvs[0], quad.Uvs[3]};
    Quad piece = quad;
    piece.Corners = corners;
    for (size_t i = 0; i < 4; ++i) {
        // Each new corner's place as a share of the quad: x = 50 in a quad from 0 to 200 gives
        // 0.25. The Uvs and the colours are both read there, so a gradient runs on through the
        // piece as if it were uncut.
        const glm::vec2 at = (corners[i] - area.Min) / area.Size();
        piece.Uvs[i] = uv.At(at);
        const Color top = Color::Lerp(quad.Colors[0].ToColor(), quad.Colors[1].ToColor(), at.x);
        const Color bottom = Color::Lerp(quad.Colors[2].ToColor(), quad.Colors[3].ToColor(), at.x);
        piece.Colors[i] = Color32::From(Color::Lerp(top, bottom, at.y));
    }
    return piece;
}

// What a straight fill leaves of `area`, when the amount is measured across `whole`.
Rect FilledPart(Rect area, const Rect& whole, PartialFill fill) {
    // With an amount of 0.25 across 100 to 300, a fill from the left ends at 150 and one from the
    // right starts at 250. An area wholly past that line comes out empty or inverted, which the
    // caller must test for.
    const glm::vec2 forward = whole.At(glm::vec2(fill.Amount));
    const glm::vec2 backward = whole.At(glm::vec2(1 - fill.Amount));
    if (fill.Method == FillMethod::LeftToRight) area.Max.x = std::min(area.Max.x, forward.x);
    if (fill.Method == FillMethod::RightToLeft) area.Min.x = std::max(area.Min.x, backward.x);
    if (fill.Method == FillMethod::TopToBottom) area.Max.y = std::min(area.Max.y, forward.y);
    if (fill.Method == FillMethod::BottomToTop) area.Min.y = std::max(area.Min.y, backward.y);
    return area;
}

// Where a clock hand that has made `turns` from twelve o'clock leaves the rectangle.
glm::vec2 HandTip(const Rect& area, float turns) {
    // y grows downwards, so the negated cosine makes zero turns point up and a quarter turn point
    // right.
    const glm::vec2 direction(std::sin(turns * FullTurn), -std::cos(turns * FullTurn));
    // Dividing by the longer component pushes the tip out to the edge. An eighth of a turn gives
    // (1, -1), the top right corner, whatever the rectangle's proportions.
    return area.Center() + area.Size() / 2.f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

bool IsRadial(PartialFill fill) {
    return fill.Method == FillMethod::Clockwise || fill.Method == FillMethod::CounterClockwise;
}

} // namespace

void Painter::DrawBox(const Rect& rect, const BoxStyle& style, PartialFill fill) {
    const glm::vec2 scale = _toPixels.Scale();
    // Written as a negated test so that NaN is turned away along with zero, by which the next line
    // would divide.
    if (rect.IsEmpty() || !(scale.x > 0 && scale.y > 0)) return;
    // One pixel in the caller's units, 0.5 at a scale of 2. The smaller scale decides, so the
    // margin is at least a pixel wide on both axes.
    const float pixel = 1 / std::min(scale.x, scale.y);

    if (style.ShadowColor.A > 0) {
        Quad shadow = MakeBox(rect.Moved(style.ShadowOffset), style.Radii, style.ShadowBlur + pixel, style.ShadowColor);
        shadow.Softness = style.ShadowBlur;
        // The fill is measured across the box and not the shadow, so a straight fill cuts both at
        // the same line.
        EmitFilled(shadow, nullptr, rect, fill);
    }

    // The lip is the same box showing below a shorter face. Only its foot is drawn, or it would fringe the face.
    Rect face = rect;
    if (style.Lip > 0 && style.Lip < rect.Height()) {
        face.Max.y -= style.Lip;
        const Quad lip = MakeBox(rect, style.Radii, pixel, style.LipColor);
        Rect foot = rect.Grown(pixel);
        // The foot starts high enough to show behind the face's rounded lower corners, but not
        // above the face's middle. With a box from 0 to 50, a lip of 6, lower radii of 10 and a
        // pixel of 1, the face ends at 44 and the foot starts at 44 - 10 - 1 = 33.
        foot.Min.y = std::max(face.Max.y - std::max(lip.Radii.z, lip.Radii.w) - pixel, face.Center().y);
        // A radial fill turns about the centre of the quad it is given, and the foot's centre is
        // not the box's, so the lip then stays whole.
        EmitFilled(IsRadial(fill) && fill.Amount < 1 ? lip : Cut(lip, CornersOf(foot)), nullptr, rect, fill);
    }

    Quad quad = MakeBox(face, style.Radii, pixel, style.Fill);
    if (style.FillTo && style.Gradient == GradientKind::Radial) {
        // The edge colour is taken by the gradient, which leaves the border to a second, hollow box.
        quad.Kind = QuadKind::RadialBox;
        quad.EdgeColor = Color32::From(*style.FillTo);
        EmitFilled(quad, nullptr, rect, fill);
        // Without a border this box is clear in its fill and its edge, and Emit drops it.
        quad = MakeBox(face, style.Radii, pixel, Color::Clear());
    } else if (style.FillTo) {
        // Corners 2 and 3 are the bottom ones, 1 and 3 those on the right.
        quad.Colors[style.Gradient == GradientKind::Vertical ? 2 : 1] = quad.Colors[3] = Color32::From(*style.FillTo);
    }
    if (style.Border > 0) {
        quad.Edge = style.Border;
        quad.EdgeColor = Color32::From(style.BorderColor);
    }
    EmitFilled(quad, nullptr, rect, fill);
}

void Painter::DrawPicture(const PicturePtr& picture, const Rect& rect, const PictureStyle& style, PartialFill fill) {
    if (!picture || rect.IsEmpty()) return;
    const AtlasRegion& region = _atlas.Find(picture, Density(*picture, rect.Size()));

    // Shifts each point sideways by Lean times its height above the bottom edge, which itself
    // stays put. A lean of 0.2 moves the top of a picture 50 high by 10.
    const Affine2 lean{.Y = {-style.Lean, 1}, .Origin = {style.Lean * rect.Max.y, 0}};
    // The lean is part of this painter's transform, so the quads are still upright when a fill
    // cuts them.
    Painter leaning(_list, _atlas, _toPixels * lean, _tint);

    // An outline is the silhouette, stamped in a ring behind the picture.
    if (style.Outline > 0 && style.OutlineColor.A > 0) {
        constexpr int Stamps = 12;
        // The outline fades with the picture: its alpha is multiplied by the tint's.
        const Color color = style.OutlineColor * Color::White().WithAlpha(style.Tint.A);
        for (int i = 0; i < Stamps; ++i) {
            const float angle = FullTurn * float(i) / Stamps;
            const Rect moved = rect.Moved(style.Outline * glm::vec2(std::cos(angle), std::sin(angle)));
            leaning.EmitFilled(MakeQuad(QuadKind::Silhouette, moved, region.Uv, color), region.Page, moved, fill);
        }
    }
    leaning.DrawPatch(region, rect, UnitRect, style, rect, fill);
}

void Painter::DrawSliced(const PicturePtr& picture, const Rect& rect, const PictureStyle& style, PartialFill fill) {
    if (!picture || rect.IsEmpty()) return;
    const Insets& borders = picture->Borders;
    // A radial fill would turn about the centre of each of the nine patches, so the picture is
    // drawn in one piece instead.
    if (borders == Insets{} || (IsRadial(fill) && fill.Amount < 1)) return DrawPicture(picture, rect, style, fill);

    // A rectangle too small for the frame shrinks the frame.
    const glm::vec2 before(borders.Left, borders.Top);
    const glm::vec2 after(borders.Right, borders.Bottom);
    // Borders of 30 and 30 in a width of 40 shrink by 40 / 60 to 20 each and leave no middle.
    // Where they fit, the factor is 1.
    const glm::vec2 shrink = rect.Size() / glm::max(before + after, rect.Size());
    const glm::vec2 lines[] = {rect.Min, rect.Min + before * shrink, rect.Max - after * shrink, rect.Max};
    const glm::vec2 cuts[] = {glm::vec2(0), before / picture->Size, 1.f - after / picture->Size, glm::vec2(1)};

    // The frame is shown at the picture's own size, so the density follows from the painter's
    // scale and not from the rectangle.
    const AtlasRegion& region = _atlas.Find(picture, Density(*picture, picture->Size));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            DrawPatch(region, {{lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y}},
                      {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}}, style, rect, fill);
        }
    }
}

void Painter::DrawTiled(const PicturePtr& picture, const Rect& rect, glm::vec2 tileSize, const PictureStyle& style) {
    if (!picture || rect.IsEmpty() || !(tileSize.x > 0 && tileSize.y > 0)) return;

    constexpr float MostTilesAcross = 256;
    // Tiny tiles are enlarged to bound the number of quads: a width of 2560 takes no tile narrower
    // than 10.
    tileSize = glm::max(tileSize, rect.Size() / MostTilesAcross);
    const glm::ivec2 count = glm::ceil(rect.Size() / tileSize);
    const AtlasRegion& region = _atlas.Find(picture, Density(*picture, tileSize));
    for (int y = 0; y < count.y; ++y) {
        for (int x = 0; x < count.x; ++x) {
            // The last column and row stop at the rectangle's edge and show an equal share of the
            // picture. Tiles of 100 across 250 end with one 50 wide that shows its left half.
            const Rect tile{rect.Min + tileSize * glm::vec2(x, y),
                            glm::min(rect.Min + tileSize * glm::vec2(x + 1, y + 1), rect.Max)};
            DrawPatch(region, tile, {{0, 0}, tile.Size() / tileSize}, style, rect, {});
        }
    }
}

void Painter::DrawField(const PicturePtr& field, const Rect& rect, Color color, float grow, float lean) {
    // A distance field can be scaled when it is drawn, so one density serves for every size.
    const AtlasRegion& region = _atlas.Find(field, 1);
    Quad quad = MakeQuad(QuadKind::Glyph, rect, region.Uv, color);
    quad.Edge = grow;
    // Only the top corners move, which leaves the quad no longer upright. It therefore goes
    // straight to Emit, past the cutting.
    quad.Corners[0].x += lean * rect.Height();
    quad.Corners[1].x += lean * rect.Height();
    Emit(quad, region.Page);
}

void Painter::DrawPatch(const AtlasRegion& region, const Rect& rect, const Rect& part, const PictureStyle& style,
                        const Rect& whole, PartialFill fill) {
    if (rect.IsEmpty()) return;
    Quad quad = MakeQuad(QuadKind::Picture, rect, {region.Uv.At(part.Min), region.Uv.At(part.Max)}, style.Tint);
    quad.Saturation = Color32::ToByte(style.Saturation);
    EmitFilled(quad, region.Page, whole, fill);
}

void Painter::EmitFilled(const Quad& quad, const std::shared_ptr<AtlasPage>& page, const Rect& whole,
                         PartialFill fill) {
    if (fill.Amount >= 1) return Emit(quad, page);
    // Stops at zero, at negative amounts and at NaN.
    if (!(fill.Amount > 0)) return;

    const Rect area{quad.Corners[0], quad.Corners[3]};
    if (!IsRadial(fill)) {
        const Rect part = FilledPart(area, whole, fill);
        if (!part.IsEmpty()) Emit(Cut(quad, CornersOf(part)), page);
        return;
    }

    // A fan of triangles; each spans an eighth of a turn at most, so none cuts off a corner.
    const float sense = fill.Method == FillMethod::Clockwise ? 1 : -1;
    // An amount of 0.3 gives slices from 0 to 0.125, to 0.25 and to 0.3. The full steps meet the
    // rectangle's corners, which lie at odd eighths of a turn.
    for (float from = 0; from < fill.Amount; from += 0.125f) {
        const glm::vec2 tip = HandTip(area, sense * std::min(from + 0.125f, fill.Amount));
        Emit(Cut(quad, {area.Center(), HandTip(area, sense * from), tip, tip}), page);
    }
}

void Painter::Emit(Quad quad, const std::shared_ptr<AtlasPage>& page) {
    if (_tint != Color::White()) {
        for (Color32& color : quad.Colors) color = Color32::From(color.ToColor() * _tint);
        quad.EdgeColor = Color32::From(quad.EdgeColor.ToColor() * _tint);
    }
    const auto isClear = [](Color32 color) { return color.A == 0; };
    // Both must be clear, since a hollow box has a clear fill and yet a visible border.
    if (isClear(quad.EdgeColor) && std::ranges::all_of(quad.Colors, isClear)) return;

    // Only the corners become pixels; Uvs, HalfSize, Radii and the edge widths stay in the
    // caller's units.
    for (glm::vec2& corner : quad.Corners) corner = _toPixels * corner;
    _list.Add(quad, page);
}

float Painter::Density(const Picture& picture, glm::vec2 shownSize) const {
    // Pixels wanted for each unit of the picture: one 100 wide, shown 50 wide at a scale of 2,
    // needs 1. The larger axis decides, so a stretched picture has enough detail along both.
    const glm::vec2 density = _toPixels.Scale() * shownSize / picture.Size;
    return std::max(density.x, density.y);
}

} // namespace vallowyn
