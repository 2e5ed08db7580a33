/*
 * Scrolls content inside a viewport by one value, _offset, which is 0 at the left and top and
 * grows to Range at the right and bottom. Dragging, the wheel, Reveal and JumpTo change it, and
 * PlaceContent turns it into the content's position. Once a frame OnLateUpdate measures the speed
 * of a drag or lets the content glide and spring back, then moves the scrollbar and raises
 * Scrolled if the offset differs from the one last announced.
 */
#include "engine/controls/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/reflect/Fields.h"
#include "engine/canvas/Canvas.h"

namespace vallowyn {
namespace {

constexpr float GlideDamping = 2.5f; // each of these rates is per second
constexpr float OvershootDamping = 30;
constexpr float SpringRate = 14;
constexpr float VelocitySmoothing = 25;
constexpr float SlowestGlide = 10;
constexpr float LongestStretch = 300;
constexpr float UnitsPerNotch = 160;

glm::vec2 Within(glm::vec2 offset, glm::vec2 range) {
    return glm::clamp(offset, glm::vec2(0), range);
}

} // namespace

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Field("content", &ScrollView::Content)
        .Field("horizontal", &ScrollView::Horizontal)
        .Field("vertical", &ScrollView::Vertical)
        .Field("scrollbar", &ScrollView::Scrollbar)
        .Field("onScroll", &ScrollView::Scrolled);
}

void ScrollView::OnAttached() {
    Object().GetOrAddComponent<Mask>();
}

void ScrollView::OnDisabled() {
    _isDragging = false;
    _velocity = {0, 0};
    // No late update will spring the content back from past an end, so it is put within range at
    // once.
    if (Object().IsActiveInHierarchy()) JumpTo(_offset);
}

// Content 1000 high with 20 of padding in a viewport of 600 can scroll 420. Content that fits
// gives 0, and so does an axis that is switched off.
glm::vec2 ScrollView::Range() const {
    if (!Content) return {0, 0};
    const glm::vec2 excess = Content->Size() + Thickness(Viewport().Padding()) - Viewport().Size();
    return glm::max(excess, glm::vec2(0)) * glm::vec2(Horizontal, Vertical);
}

// The vertical value runs from 1 at the top to 0 at the bottom: offset 100 of 400 gives 0.75.
// Without anything to scroll it reads as left and top.
glm::vec2 ScrollView::NormalizedPosition() const {
    const glm::vec2 range = Range();
    return {range.x > 0 ? _offset.x / range.x : 0, range.y > 0 ? 1 - _offset.y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    JumpTo(Range() * glm::vec2(position.x, 1 - position.y));
}

void ScrollView::Reveal(const RectTransform& element) {
    const auto inView = [&](glm::vec2 corner) {
        return glm::vec2(Object().InverseTransformPoint(element.Object().TransformPoint({corner, 0})));
    };
    const Rect view = Viewport().Area();
    // low is negative where the element sticks out on the left or below, high positive on the
    // right or above. An element 30 below the view adds 30 to the offset. One too large for the
    // view is aligned by its left or top edge.
    const glm::vec2 low = glm::min(inView(element.Area().Min) - view.Min, glm::vec2(0));
    const glm::vec2 high = glm::max(inView(element.Area().Max) - view.Max, glm::vec2(0));
    JumpTo(_offset + glm::vec2(low.x < 0 ? low.x : high.x, high.y > 0 ? -high.y : -low.y));
}

void ScrollView::JumpTo(glm::vec2 offset) {
    // A NaN would survive the clamp and stay in the offset.
    if (glm::any(glm::isnan(offset))) return;
    const glm::vec2 target = Within(offset, Range());
    // The grip moves along, so a drag in progress goes on from the new place instead of jumping
    // back.
    _grip += target - _offset;
    _offset = target;
    _velocity = {0, 0};
    PlaceContent();
}

std::optional<glm::vec2> ScrollView::Travel(const PointerEvent& event) const {
    const std::optional<glm::vec2> point = ScreenToLocal(Object(), event.Position);
    if (!point) return std::nullopt;
    // The signs make the content follow the finger: moving left or up raises the offset.
    return glm::vec2(Horizontal ? -point->x : 0, Vertical ? point->y : 0);
}

bool ScrollView::WantsDrag(glm::vec2 movement) const {
    // A drag is judged by its larger part, so a mostly sideways one is declined when only Vertical
    // is set.
    return std::abs(movement.x) > std::abs(movement.y) ? Horizontal : Vertical;
}

void ScrollView::OnPotentialDrag(const PointerEvent&) {
    // A touch stops a glide at once, before it is known to be a drag.
    _velocity = {0, 0};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const std::optional<glm::vec2> travel = Travel(event);
    _isDragging = travel.has_value();
    // The grip is the offset at zero travel. Offset 100 at travel 40 gives 60, so travel 55 later
    // gives 115.
    if (travel) _grip = _offset - *travel;
}

// Past an end the content follows the finger less and less, like a rubber band.
void ScrollView::OnDrag(const PointerEvent& event) {
    const std::optional<glm::vec2> travel = Travel(event);
    if (!_isDragging || !travel) return;
    const glm::vec2 wanted = _grip + *travel;
    const glm::vec2 beyond = wanted - Within(wanted, Range());
    // Just past the end the content moves half as far as the finger; 300 beyond shows as 100, and
    // the stretch never reaches LongestStretch.
    _offset = wanted - beyond + beyond * LongestStretch / (glm::abs(beyond) + 2 * LongestStretch);
    PlaceContent();
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _isDragging = false;
}

void ScrollView::OnScroll(float notches) {
    // Positive notches go back towards the start. The wheel moves sideways only when Vertical is
    // off.
    JumpTo(_offset - notches * UnitsPerNotch * (Vertical ? glm::vec2(0, 1) : glm::vec2(1, 0)));
}

void ScrollView::OnLateUpdate(float) {
    const float deltaTime = FrameLoop::Current().UnscaledDeltaTime();
    if (!Content || deltaTime <= 0) return;
    // _announcedOffset still holds last frame's offset here, so the difference is this frame's
    // movement. Smoothing it keeps one uneven frame from deciding the speed that Glide takes over
    // on release.
    if (_isDragging)
        _velocity =
            glm::mix((_offset - _announcedOffset) / deltaTime, _velocity, std::exp(-VelocitySmoothing * deltaTime));
    else
        Glide(deltaTime);
    PlaceContent();
    PlaceScrollbar();
    if (std::exchange(_announcedOffset, _offset) != _offset) Scrolled.Raise(NormalizedPosition());
}

void ScrollView::Glide(float deltaTime) {
    const glm::vec2 range = Range();
    for (int axis = 0; axis < 2; ++axis) {
        float& offset = _offset[axis];
        float& velocity = _velocity[axis];
        // The step is capped so that a long frame cannot fling the content: at speed 2000, half a
        // second moves it 100, not 1000.
        offset += velocity * std::min(deltaTime, 0.05f);
        const float nearest = std::clamp(offset, 0.0f, range[axis]);
        velocity *= std::exp(-(offset == nearest ? GlideDamping : OvershootDamping) * deltaTime);
        if (std::abs(velocity) < SlowestGlide) velocity = 0;
        // Within the range nearest equals the offset and this changes nothing; past an end it
        // draws the content back.
        offset = nearest + (offset - nearest) * std::exp(-SpringRate * deltaTime);
        // Landing exactly on the end lets the offset come to rest, and Scrolled with it.
        if (std::abs(offset - nearest) < 0.5f) offset = nearest;
    }
}

void ScrollView::PlaceContent() {
    if (!Content) return;
    const Rect view = Shrunk(Viewport().Area(), Viewport().Padding());
    const Rect content = Content->Area();
    glm::vec3 position = Content->Object().LocalPosition();
    // An axis that does not scroll keeps the position it has.
    if (Horizontal) position.x = view.Min.x - content.Min.x - _offset.x;
    if (Vertical) position.y = view.Max.y - content.Max.y + _offset.y;
    // Skipping tiny differences spares content at rest a write in every frame.
    if (glm::distance(position, Content->Object().LocalPosition()) > 0.005f)
        Content->Object().SetLocalPosition(position);
}

// The bar slides by its position, which costs no layout. It is resized only when the content is.
void ScrollView::PlaceScrollbar() {
    const GameObject* track = Scrollbar ? Scrollbar->Object().Parent() : nullptr;
    if (!track || !track->Rect()) return;
    const float range = Range().y;
    // A viewport of 600 with a range of 600 gives a bar half the track's height. Long content
    // stops at 8%, and without a range the bar has no height.
    const float shown = range > 0 ? std::max(Viewport().Size().y / (Viewport().Size().y + range), 0.08f) : 0;
    Scrollbar->SetAnchor({0.5f, 1});
    Scrollbar->SetHeight({Length::Kind::Share, shown});
    // Clamped, so the bar stays in its track while the content is stretched past an end.
    const float progress = range > 0 ? std::clamp(_offset.y / range, 0.0f, 1.0f) : 0;
    // The bar can travel only the part of the track it does not cover: half-way, with half of a
    // 400 track covered, it sits 100 down.
    Scrollbar->SetAnchoredPosition({0, -progress * (1 - shown) * track->Rect()->Size().y});
}

} // namespace vallowyn
