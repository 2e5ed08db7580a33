#pragma once

#include <optional>

#include "base/reflect/Enum.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

namespace vallowyn {

VALLOWYN_ENUM(GradientKind, Vertical, Horizontal, Radial);

// The look of a rounded rectangle. Lengths are in the painter's units.
struct BoxStyle {
    Color Fill;
    std::optional<Color> FillTo; // the gradient's far end: bottom, right or rim
    GradientKind Gradient = GradientKind::Vertical;

    glm::vec4 Radii{0}; // top left, top right, bottom right, bottom left; a huge radius makes a pill or a disc

    float Border = 0; // inside the rectangle
    Color BorderColor;

    float Lip = 0; // a thicker bottom edge, inside the rectangle
    Color LipColor;

    Color ShadowColor = Color::Clear(); // outside the rectangle
    glm::vec2 ShadowOffset{0};
    float ShadowBlur = 0;

    bool operator==(const BoxStyle&) const = default;
};

// The look of a picture.
struct PictureStyle {
    Color Tint;
    float Saturation = 1;
    float Outline = 0; // around the picture's silhouette, in the painter's units
    Color OutlineColor;
    float Lean = 0; // how far the top edge is pushed sideways, as a share of the height

    bool operator==(const PictureStyle&) const = default;
};

VALLOWYN_ENUM(FillMethod, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, CounterClockwise);

// The share of a rectangle that is shown. The radial methods start at twelve o'clock.
struct PartialFill {
    FillMethod Method = FillMethod::LeftToRight;
    float Amount = 1;

    bool operator==(const PartialFill&) const = default;
};

// Turns shapes and pictures into the quads of a draw list. It is a cheap value, made where it is needed.
//
// It works in the caller's own units with y pointing down, so a rectangle's Min is its top left corner. The transform
// takes those units to pixels, and so decides how finely pictures are rasterised. The tint multiplies everything.
class Painter {
public:
    Painter(DrawList& list, Atlas& atlas, const Affine2& toPixels = {}, Color tint = {})
        : _list(list), _atlas(atlas), _toPixels(toPixels), _tint(tint) {}

    void DrawBox(const Rect& rect, const BoxStyle& style, PartialFill fill = {});

    // Stretches the picture over the rectangle; see Rect::Fitted to keep its proportions.
    void DrawPicture(const PicturePtr& picture, const Rect& rect, const PictureStyle& style = {},
                     PartialFill fill = {});

    // Stretches only what lies inside the picture's Borders.
    void DrawSliced(const PicturePtr& picture, const Rect& rect, const PictureStyle& style = {}, PartialFill fill = {});

    // Repeats the picture at `tileSize`, from the top left.
    void DrawTiled(const PicturePtr& picture, const Rect& rect, glm::vec2 tileSize, const PictureStyle& style = {});

    // Draws a distance field, grown by `grow` of the field's whole range and leaning like a picture.
    void DrawField(const PicturePtr& field, const Rect& rect, Color color, float grow, float lean);

private:
    void DrawPatch(const AtlasRegion& region, const Rect& rect, const Rect& part, const PictureStyle& style,
                   const Rect& whole, PartialFill fill);
    void Emit(Quad quad, const std::shared_ptr<AtlasPage>& page);
    void EmitFilled(const Quad& quad, const std::shared_ptr<AtlasPage>& page, const Rect& whole, PartialFill fill);
    float Density(const Picture& picture, glm::vec2 shownSize) const;

    DrawList& _list;
    Atlas& _atlas;
    Affine2 _toPixels;
    Color _tint;
};

} // namespace vallowyn
