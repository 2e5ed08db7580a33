#pragma once

#include "base/async/Subscription.h"
#include "contracts/ui/TransitionOptions.h"
#include "engine/canvas/Canvas.h"
#include "engine/motion/Animator.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

// Draws the curtain that covers the screen while a scene loads, and away again, as each ShowSwipeEvent asks.
class SwipeTransitionListener final : public Component {
public:
    static void Describe(Fields<SwipeTransitionListener>& fields);

private:
    void OnCreated() override;

    void Show(const ShowSwipeEvent& event);
    std::string_view TriggerFor(SwipeTransition transition) const;

    Handle<Animator> _animator;
    Handle<Canvas> _swipeCanvas;
    Handle<GameObject> _pawSpinner;
    AudioEvent _audioEventSource;
    Subscription _hideTimer;
    bool _isSwipeOnScreen = false;
};

} // namespace vallowyn
