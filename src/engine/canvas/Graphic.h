#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/render/Painter.h"

namespace vallowyn {

// Something visible that fills its object's rectangle. It paints once and keeps the quads, so moving, scaling and
// fading cost only a copy.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& fields);

    // Where and how a canvas wants the graphic this frame.
    struct Target {
        DrawList& List;
        Atlas& Rasters;
        const Affine2& ToPixels;
        const Rect& Area;
        const Rect& VisiblePixels;
        float RestScale; // pixels per unit for an element that is not itself scaled
        float Alpha;
    };

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    // The room that the graphic asks for when its rectangle is sized by content.
    virtual float NaturalWidth() const = 0;
    virtual float NaturalHeight(float width) const = 0;
    virtual bool StopsPointer() const = 0;

    void Draw(const Target& target);

protected:
    // A background is drawn before the other graphics of its object. A colour that is not a tint is painted in.
    struct Traits {
        bool IsBackground;
        bool ColorIsTint;
    };

    explicit Graphic(Traits traits) : _traits(traits) {}

    // Paints into a rectangle that starts at the origin, with y pointing down.
    virtual void Paint(Painter& painter, const Rect& area) = 0;

    void Repaint();
    // Repaints, and says that the natural size may have changed.
    void Remeasure();
    // What the object's padding leaves of the area that Paint is given.
    Rect Padded(const Rect& area) const;

private:
    void OnAttached() override;
    void OnDetached() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void PaintIfStale(const Target& target);

    Traits _traits;
    bool _isStale = true;
    Color _color;
    glm::vec2 _paintedSize{0};
    float _paintedScale = 1;
    float _paintedRestScale = 1;
    Insets _paintedPadding;
    DrawList _quads;
};

} // namespace vallowyn
