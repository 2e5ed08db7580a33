#pragma once

#include "engine/canvas/Image.h"
#include "engine/motion/Tween.h"

namespace vallowyn {

class IAudioProducer;
struct TimeSkipped;

// The clock of the UI root that pops up whenever the player skips time, turns its hands once for every half hour
// skipped, up to a limit, and shrinks away with a sound. Between skips it is invisible.
class TimeSkippingAnimation final : public Component {
public:
    static constexpr const char* TimeSkipAudioEventName = "TimeSkipActivated";

    static void Describe(Fields<TimeSkippingAnimation>& fields);

    void InjectDependencies(IAudioProducer& audioProducer) { _audioProducer = &audioProducer; }
    void HandleAnimationEvent(const TimeSkipped& skip);
    void StopAnimation();
    void SetImageInitialState();

    // How many turns a skip makes.
    int SpinsFor(float skippedSeconds) const;
    bool IsAnimating() const { return _onGoingSequences.IsActive(); }

private:
    void OnCreated() override;

    int _maximumSpinCount = 0;
    float _animationSpinDuration = 1;
    float _secondsPerSpin = 1800;
    Handle<Image> _image;
    Tween _onGoingSequences;
    IAudioProducer* _audioProducer = nullptr;
};

} // namespace vallowyn
