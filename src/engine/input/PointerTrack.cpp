/*
 * Carries one pointer through a press by finding handlers from the hit object upward and telling
 * them what happens. Press comes first, then Move as often as needed, then Release or Cancel. The
 * press handlers are fixed at the press, the drag handlers when the pointer reaches the threshold,
 * and both lists are emptied as they are told of the end, so nobody hears an end twice. The same
 * event is kept up to date throughout and passed to all of them.
 */
#include "engine/input/PointerTrack.h"

#include <algorithm>

#include "engine/scene/Guarded.h"

namespace vallowyn {
namespace {

using Handlers = std::vector<Handle<Component>>;

// The enabled handlers of the nearest object, from `object` upward, that has any.
template <class Handler>
Handlers FindHandlers(const GameObject* object) {
    Handlers handlers;
    // Stops at the first object with an enabled handler. One whose handlers are all disabled is
    // passed over, and its parent is tried.
    for (; object && handlers.empty(); object = object->Parent())
        for (const auto& component : object->Components())
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled())
                handlers.emplace_back(*component);
    return handlers;
}

GameObject* ObjectOf(const Handlers& handlers) {
    return handlers.empty() || !handlers.front() ? nullptr : &handlers.front()->Object();
}

template <class Handler, class Parameter, class Argument>
void Tell(const Handlers& handlers, void (Handler::*method)(Parameter), const Argument& argument) {
    // Each handle is looked up just before its call, so a handler that an earlier one destroyed is
    // skipped. Whether it is still enabled is not asked, which lets a handler disabled since the
    // press hear the end.
    for (const Handle<Component>& component : handlers)
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) Guarded([&] { (handler->*method)(argument); });
}

// The nearest handlers that want a drag in this direction, or failing that simply the nearest.
Handlers FindDragHandlers(const GameObject* hit, glm::vec2 movement) {
    const auto wantsIt = [&](const Handle<Component>& component) {
        return dynamic_cast<IDragHandler&>(*component).WantsDrag(movement);
    };
    const Handlers nearest = FindHandlers<IDragHandler>(hit);
    // Climbs from one object with drag handlers to the next above it. One handler that agrees is
    // enough to bring in all those of its object.
    for (Handlers handlers = nearest; !handlers.empty();
         handlers = FindHandlers<IDragHandler>(ObjectOf(handlers)->Parent()))
        if (std::ranges::any_of(handlers, wantsIt)) return handlers;
    return nearest;
}

} // namespace

void PointerTrack::Press(int pointerId, glm::vec2 position, GameObject* hit, float dragThreshold) {
    // Kept because a drag belongs to what was pressed, even if the pointer is over something else
    // by the time it reaches the threshold.
    _firstHit = hit;
    _dragThreshold = dragThreshold;
    _pressHandlers = FindHandlers<IPressHandler>(hit);
    const Handlers dragHandlers = FindHandlers<IDragHandler>(hit);
    _event = {.PointerId = pointerId,
              .Position = position,
              .PressPosition = position,
              .Pressed = ObjectOf(_pressHandlers),
              .Hit = hit};
    Tell(_pressHandlers, &IPressHandler::OnPointerDown, _event);
    // These handlers are not stored. The direction is unknown as yet, and BeginDrag searches again
    // once it has one.
    Tell(dragHandlers, &IDragHandler::OnPotentialDrag, _event);
}

void PointerTrack::Move(glm::vec2 position, GameObject* hit) {
    // A move to the same position still matters, since the object under a resting pointer can
    // change. It updates the hover but sends no OnDrag.
    const bool hasMoved = position != _event.Position;
    if (hasMoved) _event.Delta = position - _event.Position;
    _event.Position = position;
    _event.Hit = hit;
    // With a threshold of 10, a press at (100, 100) begins to drag at (106, 108), exactly 10 away.
    // Handlers then hear OnBeginDrag and OnDrag in the same move.
    if (!_hasLeftItsSpot && glm::distance(position, _event.PressPosition) >= _dragThreshold) BeginDrag();
    FollowHover();
    if (hasMoved) Tell(_dragHandlers, &IDragHandler::OnDrag, _event);
}

void PointerTrack::FollowHover() {
    const bool isOver = _event.Hit && _event.Pressed && _event.Hit->IsWithin(*_event.Pressed);
    // Only a change is told. The flag starts as true because the press itself lands on the object,
    // so the first news can only be an exit.
    if (std::exchange(_isOverPressed, isOver) == isOver) return;
    Tell(_pressHandlers, isOver ? &IPressHandler::OnPointerEnter : &IPressHandler::OnPointerExit, _event);
}

void PointerTrack::BeginDrag() {
    // Set even if no handler is found, so the search is made once in a press.
    _hasLeftItsSpot = true;
    _dragHandlers = FindDragHandlers(_firstHit.Get(), _event.Position - _event.PressPosition);
    _event.Dragged = ObjectOf(_dragHandlers);
    _event.IsDragging = !_dragHandlers.empty();

    // A button lets go once the list around it scrolls. So does a thing in the world once the finger moves on, since
    // the camera follows that finger and would keep the thing under it.
    const bool isInWorld = _firstHit && !_firstHit->Rect();
    // An object that handles both press and drag keeps its press. So does an element with no drag
    // handler above it, which can still be clicked if the pointer is over it at release.
    if (_event.IsDragging ? _event.Pressed != _event.Dragged : isInWorld) EndPress();
    Tell(_dragHandlers, &IDragHandler::OnBeginDrag, _event);
}

void PointerTrack::EndPress() {
    Tell(std::exchange(_pressHandlers, {}), &IPressHandler::OnPointerUp, _event);
}

void PointerTrack::Release() {
    // Both are worked out before EndPress, which empties the list and whose handlers may disable
    // or destroy what was clicked. The test for an empty list also keeps a press on nothing,
    // released over nothing, from matching as two nulls.
    const Handlers clicked = FindHandlers<IPressHandler>(_event.Hit.Get());
    const bool isClick = !_event.IsDragging && !_pressHandlers.empty() && _event.Pressed == ObjectOf(clicked);
    EndPress();
    if (isClick) Tell(clicked, &IPressHandler::OnPointerClick, _event);
    if (_event.IsDragging) Tell(FindHandlers<IDropHandler>(_event.Hit.Get()), &IDropHandler::OnDrop, _event);
    // The press is over by now, so this only ends the drag, after the drop.
    Cancel();
}

void PointerTrack::Cancel() {
    EndPress();
    Tell(std::exchange(_dragHandlers, {}), &IDragHandler::OnEndDrag, _event);
}

bool SendScroll(GameObject* hit, float notches) {
    const Handlers handlers = FindHandlers<IScrollHandler>(hit);
    Tell(handlers, &IScrollHandler::OnScroll, notches);
    return !handlers.empty();
}

} // namespace vallowyn
