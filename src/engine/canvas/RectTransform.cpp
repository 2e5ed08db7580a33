/*
 * Turns the length, aspect, anchor and margin settings of a rectangle into a size and a local
 * position. Invalidate marks the way up to the root and queues that root, and reading Size or Area
 * settles the queue. Layout then runs downwards: PlaceAsRoot or PlaceWithin chooses an area, Place
 * stores it, and ArrangeChildren goes on to the children, through the object's LayoutGroup if it
 * has one. The width is always chosen first, since the height may depend on it.
 */
#include "engine/canvas/RectTransform.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/scene/Scene.h"

namespace vallowyn {
namespace {

// The length that a setting gives, or nothing when it leaves that to the content.
std::optional<float> Resolve(Length length, std::optional<float> room, bool fillsWhenUnset) {
    // In a room of 200, Fill with a value of -20 gives 180 and Share with 0.5 gives 100. Without a
    // room, both leave the length to the content.
    switch (length.Mode) {
    case Length::Kind::Fixed: return length.Value;
    case Length::Kind::Fill: return room ? std::optional(*room + length.Value) : std::nullopt;
    case Length::Kind::Share: return room ? std::optional(*room * length.Value) : std::nullopt;
    case Length::Kind::Unset: return fillsWhenUnset ? room : std::nullopt;
    case Length::Kind::Content: break;
    }
    return std::nullopt;
}

} // namespace

Rect Shrunk(const Rect& area, const Insets& insets) {
    return {area.Min + glm::vec2(insets.Left, insets.Bottom), area.Max - glm::vec2(insets.Right, insets.Top)};
}

void RectTransform::OnAttached() {
    if (Object()._rect) throw std::logic_error(Object().Path() + " has a rectangle already");
    _offset = Object()._localPosition;
    Object()._rect = this;
    Invalidate();
    // These children may have been roots until now. Their mark now travels up through this
    // rectangle, and LayOutRoots passes over any that are still queued as roots.
    for (GameObject* child : Object().Children())
        if (child->_rect) child->_rect->Invalidate();
}

void RectTransform::OnDetached() {
    if (!Object()._isDying) Object()._rect = nullptr;
}

glm::vec2 RectTransform::Size() const {
    Settle();
    return _size;
}

Rect RectTransform::Area() const {
    Settle();
    return SettledArea();
}

Rect RectTransform::WorldBounds() const {
    const glm::mat4& toWorld = Object().LocalToWorld();
    return Affine2{toWorld[0], toWorld[1], toWorld[3]}.Bounds(SettledArea());
}

void RectTransform::SetSize(glm::vec2 size) {
    SetWidth(Length::Of(size.x));
    SetHeight(Length::Of(size.y));
}

void RectTransform::SetPadding(Insets padding) {
    Change(_padding, padding);
    GetScene().NoteVisibleChange();
}

void RectTransform::SetAnchor(glm::vec2 point) {
    Change(_isAnchored, true);
    Change(_anchors, {{0, 0}, {1, 1}});
    Change(_alignment, point);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Change(_isAnchored, true);
    Change(_anchors, {min, max});
    // Where the anchors meet, the room is empty, so this alignment puts the pivot on the anchor
    // itself, before margin and offset.
    Change(_alignment, _pivot);
    for (int axis = 0; axis < 2; ++axis) {
        Length length = _lengths[axis];
        const bool hasUnits = length.Mode == Length::Kind::Fixed || length.Mode == Length::Kind::Fill;
        // Between two anchors the value is a difference from their span, and where they meet it is
        // the length itself. Fill and Fixed therefore change into each other and keep the number,
        // while a stretched length of another kind starts from 0.
        if (min[axis] != max[axis])
            length = {Length::Kind::Fill, hasUnits ? length.Value : 0};
        else if (length.Mode == Length::Kind::Fill)
            length.Mode = Length::Kind::Fixed;
        Change(_lengths[axis], length);
    }
}

void RectTransform::Stretch() {
    SetAnchor(glm::vec2(0.5f));
    SetWidth(Length::Fill());
    SetHeight(Length::Fill());
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    _offset = position;
    FollowOffset();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Change(_pivot, pivot);
    GetScene().NoteVisibleChange();
}

void RectTransform::FollowMoveTo(glm::vec3 localPosition) {
    // The rest position is out of date until the layout has settled. Only the distance from it is
    // kept, so a later layout can move the rectangle without losing that distance.
    Settle();
    _offset = glm::vec2(localPosition) - _restPosition;
}

void RectTransform::FollowOffset() {
    Object().PlaceAt({_restPosition + _offset, Object()._localPosition.z});
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = Object().Parent();
    return parent ? parent->_rect : nullptr;
}

void RectTransform::Settle() const {
    GetScene().SettleLayout();
}

void RectTransform::Invalidate() {
    // Place goes down only into rectangles that are marked or resized, so each ancestor is marked
    // too. Their content sizes may include this one's and are dropped with it.
    _needsArranging = true;
    _contentWidth.reset();
    _contentHeightAtWidth.reset();
    if (RectTransform* parent = ParentRect())
        parent->Invalidate();
    else
        GetScene().Layout().Enqueue(*this);
}

float RectTransform::WidthWithin(std::optional<float> room, bool fillsWhenUnset) const {
    // Only a fixed height can lead the width, as it needs neither room nor content. An aspect of
    // 1.5 and a height of 40 give a width of 60.
    const bool followsHeight =
        _aspect > 0 && Width().Mode == Length::Kind::Unset && Height().Mode == Length::Kind::Fixed;
    const std::optional<float> width =
        followsHeight ? Height().Value * _aspect : Resolve(Width(), room, fillsWhenUnset);
    return std::max(std::min(width ? *width : ContentWidth(), _maxSize.x), _minSize.x);
}

float RectTransform::HeightWithin(std::optional<float> room, float width, bool fillsWhenUnset) const {
    const bool followsWidth = _aspect > 0 && Height().Mode == Length::Kind::Unset;
    const std::optional<float> height = followsWidth ? width / _aspect : Resolve(Height(), room, fillsWhenUnset);
    return std::max(std::min(height ? *height : ContentHeight(width), _maxSize.y), _minSize.y);
}

float RectTransform::ContentWidth() const {
    if (_contentWidth) return *_contentWidth;
    float width = _attached.Layout ? _attached.Layout->MeasureWidth() : 0;
    for (const Graphic* graphic : _attached.Graphics) width = std::max(width, graphic->NaturalWidth());
    if (!_attached.Layout)
        for (const RectTransform* child : ChildrenInFlow(Object()))
            width = std::max(width, child->WidthWithin({}) + Thickness(child->_margin).x);
    return *(_contentWidth = width + Thickness(_padding).x);
}

float RectTransform::ContentHeight(float width) const {
    // One width is remembered at a time and compared exactly, so asking for another measures
    // again.
    if (_contentHeightAtWidth && _contentHeightAtWidth->x == width) return _contentHeightAtWidth->y;
    const float inner = std::max(width - Thickness(_padding).x, 0.0f);
    float height = _attached.Layout ? _attached.Layout->MeasureHeight(inner) : 0;
    for (const Graphic* graphic : _attached.Graphics) height = std::max(height, graphic->NaturalHeight(inner));
    if (!_attached.Layout) {
        for (const RectTransform* child : ChildrenInFlow(Object())) {
            const glm::vec2 margin = Thickness(child->_margin);
            // A child with no width set takes the inner width here, just as PlaceWithin will give
            // it. Otherwise its text would be measured at a width other than the one it gets.
            height = std::max(height, child->HeightWithin({}, child->WidthWithin(inner - margin.x, true)) + margin.y);
        }
    }
    _contentHeightAtWidth = {width, height + Thickness(_padding).y};
    return _contentHeightAtWidth->y;
}

void RectTransform::PlaceAsRoot(const Rect& screen) {
    const bool isOnScreen = _attached.OwnCanvas && !_attached.OwnCanvas->IsWorldSpace();
    if (isOnScreen) return PlaceWithin(screen);

    // In the world there is no room to fill: the rectangle has its own size, and its pivot is its object's position.
    const auto room = [](Length length) { return length.Mode == Length::Kind::Fill && length.Value > 0; };
    const float width = WidthWithin(room(Width()) ? std::optional(0.0f) : std::nullopt);
    const glm::vec2 size(width, HeightWithin(room(Height()) ? std::optional(0.0f) : std::nullopt, width));
    Place(Rect::FromSize(-size * _pivot, size));
}

void RectTransform::PlaceWithin(const Rect& frame) {
    const Rect room = Shrunk({frame.At(_anchors.Min), frame.At(_anchors.Max)}, _margin);
    const float width = WidthWithin(room.Width(), !_isAnchored);
    glm::vec2 size(width, HeightWithin(room.Height(), width, !_isAnchored));
    // HeightWithin does not look at the aspect when a height is set, so a filling height has to be
    // brought back to the proportions here.
    if (_aspect > 0 && Height().Mode == Length::Kind::Fill) size = Rect{{0, 0}, size}.Fitted({_aspect, 1}).Size();
    // With a room of 200 and a size of 50, an alignment of 0.5 leaves 75 before the rectangle.
    Place(Rect::FromSize(room.Min + (room.Size() - size) * _alignment, size));
}

void RectTransform::Place(const Rect& area) {
    // Sums of fractions differ in their last bits from one layout to the next, which must not count as a resize.
    constexpr float Tolerance = 0.002f;
    const glm::vec2 size = glm::max(area.Size(), glm::vec2(0));
    if (glm::any(glm::greaterThan(glm::abs(size - _size), glm::vec2(Tolerance)))) {
        _size = size;
        _needsArranging = true;
        GetScene().Layout().NoteResized(*this);
        if (Object().IsActiveInHierarchy()) GetScene().NoteVisibleChange();
    }
    _restPosition = area.Min + _size * _pivot;
    FollowOffset();
    // A rectangle that has only moved stops here, since its children's positions are local to it.
    // The mark is cleared before arranging, so that one set meanwhile is not lost.
    if (std::exchange(_needsArranging, false)) ArrangeChildren();
}

// Inactive children get a place too, as if they were alone, so that their sizes can be read before they are shown.
void RectTransform::ArrangeChildren() {
    GetScene().Layout().CountArrangement();
    const Rect area = SettledArea();
    const Rect inside = Shrunk(area, _padding);
    if (_attached.Layout) _attached.Layout->Arrange(inside);
    for (const GameObject* child : Object().Children()) {
        RectTransform* rect = child->_rect;
        if (!rect) continue;
        // Anchored children go by the whole area and ignore the padding. The second test leaves
        // out the children that the layout has just placed, and so has to match ChildrenInFlow.
        if (rect->_isAnchored)
            rect->PlaceWithin(area);
        else if (!_attached.Layout || !child->IsActive())
            rect->PlaceWithin(inside);
    }
}

} // namespace vallowyn
