#pragma once

#include "engine/motion/Animated.h"
#include "engine/motion/Clip.h"

namespace vallowyn {

// One clip on an object, played on request. Disabling it pauses the clip, and deactivating the object stops it.
class ClipPlayer final : public Animated, public Clip {
public:
    static void Describe(Fields<ClipPlayer>& fields);

    // From the start, also while it is playing.
    void Play() { PlayFrom(0); }
    void PlayFrom(float time);
    // Leaves the objects as they are, and the remaining calls unmade.
    void Stop() { Halt(); }
    bool IsPlaying() const { return IsRunning(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    bool Animate(float deltaTime) override;

    bool _playsWhenEnabled = false;
};

} // namespace vallowyn
