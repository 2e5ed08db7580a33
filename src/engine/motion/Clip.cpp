/*
 * Plays tracks and timed calls along one timeline. Begin sets the time and shows the pose there,
 * Advance moves on through PlayUntil, and Finish or Halt ends it. Calls may restart or halt the
 * clip that raises them, so Begin and Halt change _run, and a loop that finds a different number
 * gives up. _playedUntil marks the last moment dealt with.
 */
#include "engine/motion/Clip.h"

#include <algorithm>
#include <cmath>

#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

float JustBefore(float time) {
    // NextMoment looks strictly after _playedUntil, so starting a hair earlier lets a call at the
    // starting time itself be raised, by the first Advance.
    return std::nextafter(time, -1.f);
}

} // namespace

void Clip::Describe(Fields<Clip>& fields) {
    fields.Field("name", &Clip::_name)
        .Field("loop", &Clip::_loops)
        .Field("seconds", &Clip::_seconds)
        .Field("onEnd", &Clip::Ended)
        .Field("Track", &Clip::_tracks)
        .Field("Call", &Clip::_calls);
}

void Clip::Call::Describe(Fields<Call>& fields) {
    fields.Field("at", &Call::At).Field("do", &Call::Do);
}

float Clip::Length() const {
    float length = _seconds;
    for (const Track& track : _tracks) length = std::max(length, track.EndTime());
    for (const auto& call : _calls) length = std::max(length, call->At);
    return length;
}

float Clip::NormalizedTime() const {
    const float length = Length();
    // After two rounds of a 2-second loop, 0.5 seconds in, this is 2.25. A clip of no length
    // counts as played through.
    return length > 0 ? static_cast<float>(_loopsPlayed) + _time / length : 1;
}

void Clip::Begin(GameObject& owner, float time, float blendSeconds) {
    ++_run;
    _isRunning = true;
    _loopsPlayed = 0;
    _time = std::clamp(time, 0.f, Length());
    _playedUntil = JustBefore(_time);
    // Capped so that the blend is complete by the end of the clip.
    _blendSeconds = std::min(blendSeconds, Length());
    Pose(owner, _time);
}

void Clip::Advance(GameObject& owner, float seconds) {
    const float length = Length();
    const int run = _run;
    // Time left over goes into the next round: at 1.5 of a 2-second loop, 1 second more plays to
    // 2, then from 0 to 0.5.
    for (float time = _time + seconds; _isRunning && _run == run; time -= length) {
        if (!PlayUntil(owner, std::min(time, length)) || time < length) return;

        // A loop of no length ends at once, as it would otherwise never use up the time.
        _isRunning = _loops && length > 0;
        if (_isRunning) {
            ++_loopsPlayed;
            // Only the first round blends in.
            _time = _blendSeconds = 0;
            _playedUntil = JustBefore(0);
        }
        // Raised once the clip's own state is settled, so that a listener can begin it again or
        // halt it.
        Ended.Raise();
    }
}

void Clip::Finish(GameObject& owner) {
    // A full length is enough to reach the end from anywhere, raising the calls still due. A loop
    // just stops where it is, and a clip that has already ended does nothing more.
    if (!_loops) Advance(owner, Length());
    Halt();
}

void Clip::Halt() {
    ++_run;
    _isRunning = false;
}

void Clip::Remember(GameObject& owner, Track::Memory memory) {
    for (Track& track : _tracks) track.Remember(owner, memory);
}

void Clip::Restore(GameObject& owner, Track::Memory memory) const {
    for (const Track& track : _tracks) track.Restore(owner, memory);
}

// Stops at each call and switch on the way, so that each sees the pose of its own time. False when one of them
// restarted or halted the clip.
bool Clip::PlayUntil(GameObject& owner, float time) {
    const int run = _run;
    for (auto moment = NextMoment(); moment && *moment <= time; moment = NextMoment()) {
        // Marked before the calls are raised, so that this moment is not found again. Calls that
        // share it are all raised, even if the first of them halts the clip.
        _playedUntil = _time = *moment;
        Pose(owner, *moment);
        for (const auto& call : _calls)
            if (call->At == *moment) call->Do.Raise();
        if (_run != run) return false;
    }
    _time = time;
    Pose(owner, time);
    return _run == run;
}

std::optional<float> Clip::NextMoment() const {
    std::optional<float> earliest;
    const auto consider = [&](std::optional<float> moment) {
        if (moment && *moment > _playedUntil && (!earliest || *moment < *earliest)) earliest = moment;
    };
    for (const Track& track : _tracks) consider(track.NextSwitchAfter(_playedUntil));
    for (const auto& call : _calls) consider(call->At);
    return earliest;
}

void Clip::Pose(GameObject& owner, float time) const {
    // With a blend of 0.4 seconds, the weight at 0.2 is one half. A blend of 0 never reaches the
    // division.
    const float weight = time < _blendSeconds ? Eased(Ease::InOutSine, time / _blendSeconds) : 1;
    for (const Track& track : _tracks) track.Pose(owner, time, weight);
}

} // namespace vallowyn
