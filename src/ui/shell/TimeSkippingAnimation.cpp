/*
 * Plays a clock animation for each TimeSkipped message and drops it on a NavigationContextChange.
 * Both paths go through StopAnimation, which returns the image to its hidden starting state, so a
 * new skip restarts the clock rather than adding to a running sequence. The sound does not depend
 * on the image being set.
 */
#include "ui/shell/TimeSkippingAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/ui/NavigationEvents.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

void TimeSkippingAnimation::Describe(Fields<TimeSkippingAnimation>& fields) {
    fields.Field("maximumSpinCount", &TimeSkippingAnimation::_maximumSpinCount)
        .Field("animationSpinDuration", &TimeSkippingAnimation::_animationSpinDuration)
        .Field("secondsPerSpin", &TimeSkippingAnimation::_secondsPerSpin)
        .Field("image", &TimeSkippingAnimation::_image);
}

void TimeSkippingAnimation::OnCreated() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<TimeSkipped>(*this, [this](const TimeSkipped& skip) { HandleAnimationEvent(skip); });
    broker.Subscribe<NavigationContextChange>(*this, [this](const auto&) { StopAnimation(); });
    StopAnimation();
}

void TimeSkippingAnimation::StopAnimation() {
    // Killed before the reset, so that no running tween can write over the values set next.
    _onGoingSequences.Kill();
    SetImageInitialState();
}

void TimeSkippingAnimation::SetImageInitialState() {
    if (!_image) return;
    GameObject& clock = _image->Object();
    // Zero scale is what hides the clock between skips; the object itself stays active.
    clock.SetLocalScale(glm::vec3(0));
    clock.SetLocalEulerAngles(glm::vec3(0));
    _image->SetColor(Color::White());
}

// Every half hour begun counts as a turn.
int TimeSkippingAnimation::SpinsFor(float skippedSeconds) const {
    const double spins = std::ceil(double(skippedSeconds) / double(_secondsPerSpin));
    // With 1800 seconds per spin, 5400 gives 3 turns and 5401 gives 4, if the maximum allows. The
    // inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // permit, and clamping before the cast keeps a huge skip within int.
    return int(std::clamp(spins, 0.0, double(std::max(_maximumSpinCount, 0))));
}

// The hands turn through every whole turn, which a shortest-way rotation would skip as no turn at all.
void TimeSkippingAnimation::HandleAnimationEvent(const TimeSkipped& skip) {
    const int spins = SpinsFor(skip.SkippedTimeInSeconds);
    StopAnimation();
    if (_image) {
        GameObject& clock = _image->Object();
        // Three spins make -1080 degrees, written as a plain number that grows steadily from 0.
        // With no spins the clock still pops up and shrinks away.
        const float turnDegrees = -360.f * float(spins);
        const auto writeAngle = [&clock](float degrees) { clock.SetLocalEulerAngles({0, 0, degrees}); };
        _onGoingSequences =
            Tween::Sequence()
                .Append(Tween::Scale(clock, glm::vec3(1.3f), 0.8f))
                .Append(Tween::Scale(clock, glm::vec3(1), 0.3f))
                .Append(Tween::To(
                    clock, [] { return 0.f; }, writeAngle, turnDegrees, float(spins) * _animationSpinDuration))
                .Append(Tween::Scale(clock, glm::vec3(0), 0.6f))
                .Play(*this);
    }
    if (_audioProducer) _audioProducer->PlayAudioEventByName(TimeSkipAudioEventName);
}

} // namespace vallowyn
