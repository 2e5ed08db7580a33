/*
 * Keeps a component subscribed to the animation phase from Wake until Animate answers false or the
 * component is found inactive.
 */
#include "engine/motion/Animated.h"

#include "base/async/FrameLoop.h"

namespace vallowyn {

void Animated::Wake() {
    if (IsAnimating() || !IsActiveAndEnabled()) return;
    const FrameLoop& loop = FrameLoop::Current();
    _frames = loop.On(FramePhase::Animation).Subscribe(*this, [this, &loop] {
        if (!IsActiveAndEnabled() || !Animate(loop.DeltaTime())) _frames.Cancel();
    });
}

} // namespace vallowyn
