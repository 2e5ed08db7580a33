/*
 * Translates raw pointer calls into gesture events that bindings can listen to. A press sets two
 * flags and starts timers, and the later calls clear the selection, which decides whether a long
 * press or an exit is still reported.
 */
#include "ui/bindings/ButtonEvents.h"

#include <utility>

#include "base/async/FrameLoop.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

void ButtonEvents::Describe(Fields<ButtonEvents>& fields) {
    fields.Field("onDown", &ButtonEvents::PointerDown)
        .Field("onUp", &ButtonEvents::PointerUp)
        .Field("onClick", &ButtonEvents::PointerClick)
        .Field("onExit", &ButtonEvents::PointerExit)
        .Field("onBeginDrag", &ButtonEvents::PointerBeginDrag)
        .Field("onEndDrag", &ButtonEvents::PointerEndDrag)
        .Field("onPressHeld", &ButtonEvents::PointerPressHeld)
        .Field("onDoubleTap", &ButtonEvents::PointerDoubleTap);
}

void ButtonEvents::OnPointerDown(const PointerEvent&) {
    _isSelected = true;
    PointerDown.Raise();

    // The first press finds false and leaves true, and a second press before the 350 ms timer
    // clears it finds true and resets it. A third press therefore starts a new pair.
    if (std::exchange(_awaitsSecondTap, !_awaitsSecondTap)) {
        PointerDoubleTap.Raise();
    } else {
        After(*this, DoubleTapThresholdMilliseconds / 1000.0, [this] { _awaitsSecondTap = false; });
    }
    After(*this, PressHoldThresholdMilliseconds / 1000.0, [this] {
        // Up, click, exit and the end of a drag clear the selection, so this asks whether the
        // element is still pressed after 750 ms.
        if (_isSelected) PointerPressHeld.Raise();
    });
}

void ButtonEvents::OnPointerUp(const PointerEvent& event) {
    // A release that ends a drag counts as leaving the element, so PointerUp isn't raised.
    if (event.IsDragging) return OnPointerExit(event);
    _isSelected = false;
    PointerUp.Raise();
}

void ButtonEvents::OnPointerClick(const PointerEvent&) {
    _isSelected = false;
    PointerClick.Raise();
}

void ButtonEvents::OnPointerExit(const PointerEvent&) {
    // Clearing the flag while reading it gives one exit for each press, however many calls follow.
    if (std::exchange(_isSelected, false)) PointerExit.Raise();
}

void ButtonEvents::OnBeginDrag(const PointerEvent&) {
    PointerBeginDrag.Raise();
}

void ButtonEvents::OnEndDrag(const PointerEvent&) {
    _isSelected = false;
    PointerEndDrag.Raise();
}

// A drag that nobody here listens for is left to the list around the element.
bool ButtonEvents::WantsDrag(glm::vec2) const {
    return PointerBeginDrag.ListenerCount() + PointerEndDrag.ListenerCount() > 0;
}

} // namespace vallowyn
