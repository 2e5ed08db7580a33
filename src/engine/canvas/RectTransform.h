#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "base/reflect/Enum.h"
#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;

// How wide or how tall a rectangle wants to be.
struct Length {
    enum class Kind {
        Unset,   // as suits the parent: filling a box or the width of a column, and otherwise like Content
        Fixed,   // Value units
        Content, // just enough for what is inside
        Fill,    // all the room there is, and Value units more
        Share,   // the fraction Value of the room there is
    };

    Kind Mode = Kind::Unset;
    float Value = 0;

    static Length Of(float units) { return {Kind::Fixed, units}; }
    static Length Content() { return {Kind::Content}; }
    static Length Fill() { return {Kind::Fill}; }

    bool operator==(const Length&) const = default;
};

// Where children lie along an axis that has room to spare.
VALLOWYN_ENUM(Alignment, Start, Center, End, Stretch, Spread);

// Makes an object a user-interface element: a rectangle placed within its parent's, around the object's position.
//
// The parent places it: a row, column or grid gives it a slot, and a plain box lays it over its whole inside. An
// anchored rectangle is left out of that and keeps to its anchor. The anchored position moves it from wherever it was
// placed and costs no layout. Sizes are worked out when they are next read, so they are never stale.
class RectTransform final : public Component {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    glm::vec2 Size() const;
    // The rectangle in the object's own space, where the pivot is the origin.
    Rect Area() const;
    // The smallest rectangle around it in the world, which on a screen canvas is the screen.
    Rect WorldBounds() const;

    Length Width() const { return _lengths[0]; }
    Length Height() const { return _lengths[1]; }
    void SetWidth(Length width) { Change(_lengths[0], width); }
    void SetHeight(Length height) { Change(_lengths[1], height); }
    void SetSize(glm::vec2 size);
    glm::vec2 MinSize() const { return _minSize; }
    void SetMinWidth(float width) { Change(_minSize.x, width); }
    void SetMinHeight(float height) { Change(_minSize.y, height); }
    glm::vec2 MaxSize() const { return _maxSize; }
    void SetMaxWidth(float width) { Change(_maxSize.x, width); }
    void SetMaxHeight(float height) { Change(_maxSize.y, height); }
    // Width over height, or 0. A side that is not set follows the other.
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect) { Change(_aspect, aspect); }
    // The rectangle's part of the spare room, among those that fill a row or a column.
    float Weight() const { return _weight; }
    void SetWeight(float weight) { Change(_weight, weight); }

    const Insets& Margin() const { return _margin; }
    void SetMargin(Insets margin) { Change(_margin, margin); }
    const Insets& Padding() const { return _padding; }
    void SetPadding(Insets padding);
    // Takes the place of the row's or column's own alignment, for this child.
    std::optional<Alignment> SelfAlignment() const { return _selfAlignment; }
    void SetSelfAlignment(Alignment alignment) { Change(_selfAlignment, std::optional(alignment)); }

    // Puts the same point of this rectangle and of its parent together: (0, 0) is bottom left, (1, 1) top right.
    void SetAnchor(glm::vec2 point);
    // Spans the part of the parent between two such points. Where they coincide, the rectangle keeps its own length.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Covers the parent exactly.
    void Stretch();
    bool IsAnchored() const { return _isAnchored; }
    glm::vec2 AnchoredPosition() const { return _offset; }
    void SetAnchoredPosition(glm::vec2 position);
    // The point of the rectangle that it is scaled and turned about. Changing it does not move the rectangle.
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);

    // Whether a pointer hits the rectangle. Unless told, it hits what shows an image or handles the pointer.
    std::optional<bool> HitTest() const { return _hitTest; }
    void SetHitTest(bool isHit) { _hitTest = isHit; }
    // How far outside the rectangle a pointer still hits it.
    float Reach() const { return _reach; }
    void SetReach(float reach) { _reach = reach; }

    // Says that the rectangle's content or children changed, so that it and all around it are laid out again.
    void Invalidate();

    // For layout groups: the lengths this rectangle takes when it has `room`, or when there is no telling how much.
    float WidthWithin(std::optional<float> room, bool fillsWhenUnset = false) const;
    float HeightWithin(std::optional<float> room, float width, bool fillsWhenUnset = false) const;
    // For layout groups: gives the rectangle its place, in the parent's space.
    void Place(const Rect& area);

    // What the canvas needs to draw and hit the object, kept here so that it never has to search.
    struct Attachments {
        std::vector<Graphic*> Graphics;
        Canvas* OwnCanvas = nullptr;
        CanvasGroup* Group = nullptr;
        Mask* OwnMask = nullptr;
        LayoutGroup* Layout = nullptr;

        // How a control shows that it is pressed or unavailable. Only drawing sees these, so they disturb no tween.
        float FeedbackScale = 1;
        float FeedbackAlpha = 1;
    };
    Attachments& Attached() { return _attached; }
    const Attachments& Attached() const { return _attached; }

    // The same as Area, for the walks that know that the layout has settled.
    Rect SettledArea() const { return Rect::FromSize(-_size * _pivot, _size); }

private:
    friend class GameObject;
    friend class LayoutQueue;

    void OnAttached() override;
    void OnDetached() override;

    template <class T>
    void Change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        Invalidate();
    }

    RectTransform* ParentRect() const;
    void Settle() const;
    void FollowMoveTo(glm::vec3 localPosition);
    void FollowOffset();
    float ContentWidth() const;
    float ContentHeight(float width) const;
    void PlaceAsRoot(const Rect& screen);
    void PlaceWithin(const Rect& frame);
    void ArrangeChildren();

    Attachments _attached;
    glm::vec2 _size{0};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _restPosition{0};
    glm::vec2 _offset{0};

    Length _lengths[2];
    glm::vec2 _minSize{0};
    glm::vec2 _maxSize{Unlimited};
    float _aspect = 0;
    float _weight = 1;
    Insets _margin;
    Insets _padding;
    std::optional<Alignment> _selfAlignment;
    Rect _anchors{{0, 0}, {1, 1}};
    glm::vec2 _alignment{0.5f};
    bool _isAnchored = false;
    std::optional<bool> _hitTest;
    float _reach = 0;

    bool _needsArranging = true;
    bool _isQueued = false;
    bool _isResizeQueued = false;
    mutable std::optional<float> _contentWidth;
    mutable std::optional<glm::vec2> _contentHeightAtWidth;
};

// What is left of an area, with y pointing up, inside the insets.
Rect Shrunk(const Rect& area, const Insets& insets);

// The room that insets take along each axis.
inline glm::vec2 Thickness(const Insets& insets) {
    return {insets.Left + insets.Right, insets.Top + insets.Bottom};
}

} // namespace vallowyn
