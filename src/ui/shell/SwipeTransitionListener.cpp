/*
 * Turns each ShowSwipeEvent into canvas settings, at most one animator trigger and a sound. The
 * trigger depends on both the requested transition and whether an earlier event left the curtain
 * on screen, so events act in sequence. Except when the curtain is to stay, a timer later disables
 * the canvas.
 */
#include "ui/shell/SwipeTransitionListener.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

constexpr std::string_view SlideIn = "TriggerSlideIn";
constexpr std::string_view SlideOut = "TriggerSlideOut";
constexpr std::string_view FullSwipeIn = "TriggerFullSwipeIn";
constexpr std::string_view FullSwipeOut = "TriggerFullSwipeOut";

constexpr double SecondsUntilHidden = 3;

} // namespace

void SwipeTransitionListener::Describe(Fields<SwipeTransitionListener>& fields) {
    fields.Field("animator", &SwipeTransitionListener::_animator)
        .Field("swipeCanvas", &SwipeTransitionListener::_swipeCanvas)
        .Field("pawSpinner", &SwipeTransitionListener::_pawSpinner)
        .Field("audioEventSource", &SwipeTransitionListener::_audioEventSource);
}

void SwipeTransitionListener::OnCreated() {
    _pawSpinner->SetActive(false);
    _swipeCanvas->SetEnabled(false);
    _animator->SetTrigger(SlideOut);
    MessageBroker::Default().Subscribe<ShowSwipeEvent>(*this, [this](const ShowSwipeEvent& event) { Show(event); });
}

void SwipeTransitionListener::Show(const ShowSwipeEvent& event) {
    // A timer left from an earlier event would hide the new curtain: after a SwipeOut at 0 s and a
    // SwipeInAndStay at 2 s, the canvas would go dark at 3 s.
    _hideTimer.Cancel();
    _pawSpinner->SetActive(event.ShowLoadingSpinner);
    _swipeCanvas->SetEnabled(event.IsVisible);
    _swipeCanvas->SetSortingOrder(event.SortingLayerOverride);

    // Must run before the flag below changes, as TriggerFor reads it as the state the previous
    // event left.
    if (const std::string_view trigger = TriggerFor(event.Transition); !trigger.empty()) _animator->SetTrigger(trigger);
    _isSwipeOnScreen = event.Transition == SwipeTransition::SwipeInAndStay;
    PlaySound(_audioEventSource);

    if (!_isSwipeOnScreen) _hideTimer = After(*this, SecondsUntilHidden, [this] { _swipeCanvas->SetEnabled(false); });
}

// Empty when the curtain is already where it should be.
std::string_view SwipeTransitionListener::TriggerFor(SwipeTransition transition) const {
    using enum SwipeTransition;
    // A curtain already on screen can only slide out, so even a full swipe asked for now becomes
    // SlideOut.
    if (_isSwipeOnScreen) return transition == SwipeInAndStay ? "" : SlideOut;
    switch (transition) {
    case SwipeInAndStay: return SlideIn;
    case SwipeInThenSwipeOutFromLeft: return FullSwipeIn;
    case SwipeInThenSwipeOutFromRight: return FullSwipeOut;
    case SwipeOut: break;
    }
    return "";
}

} // namespace vallowyn
