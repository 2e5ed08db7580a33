#include "base/async/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/Process.h"

namespace vallowyn {
namespace {

constexpr double MicrosecondsPerSecond = 1e6;

// NaN and negative spans are none, and an endless one is three thousand years.
double ToMicroseconds(double seconds) {
    return seconds > 0 ? std::min(seconds, 1e11) * MicrosecondsPerSecond : 0;
}

// Frames round up and delays round down, so that thirty frames of 1/30 s do reach a delay of one second. The margin
// keeps the noise of a float from counting as a whole tick.
constexpr double RoundingMargin = 0.05;

std::int64_t FrameTicks(double seconds) {
    return static_cast<std::int64_t>(std::ceil(ToMicroseconds(seconds) - RoundingMargin));
}

std::int64_t DelayTicks(double seconds) {
    return static_cast<std::int64_t>(ToMicroseconds(seconds) + RoundingMargin);
}

std::int64_t SystemMicroseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

} // namespace

FrameLoop::~FrameLoop() {
    FreeRetired();
}

FrameLoop& FrameLoop::Current() {
    return Process::Get<FrameLoop>();
}

void FrameLoop::Step(double seconds) {
    AdvanceClocks(seconds);

    for (const Event<>& phase : _phases) {
        if (&phase == &On(FramePhase::Timers)) {
            _frames.RunDue();
            _scaled.RunDue();
            _unscaled.RunDue();
        }
        phase.Raise();
    }
    FreeRetired();
}

void FrameLoop::AdvanceClocks(double seconds) {
    _unscaledDeltaTime = static_cast<float>(ToMicroseconds(seconds) / MicrosecondsPerSecond);
    _deltaTime = _unscaledDeltaTime * _timeScale;

    _frames.Advance(1);
    _scaled.Advance(FrameTicks(seconds * _timeScale));
    _unscaled.Advance(FrameTicks(seconds));
    if (_steppedWallTime) *_steppedWallTime += FrameTicks(seconds);
}

double FrameLoop::Time() const {
    return static_cast<double>(_scaled.Now()) / MicrosecondsPerSecond;
}

double FrameLoop::UnscaledTime() const {
    return static_cast<double>(_unscaled.Now()) / MicrosecondsPerSecond;
}

void FrameLoop::SetTimeScale(float scale) {
    _timeScale = scale > 0 ? scale : 0;
}

std::int64_t FrameLoop::WallTimeMs() const {
    return ((_steppedWallTime ? *_steppedWallTime : SystemMicroseconds()) + _skippedWallTime) / 1000;
}

void FrameLoop::UseSteppedClock(std::int64_t utcMs) {
    _steppedWallTime = utcMs * 1000;
    _skippedWallTime = 0;
}

void FrameLoop::SkipWallTime(double seconds) {
    _skippedWallTime += FrameTicks(seconds);
}

void FrameLoop::FreeRetired() {
    // Freeing an owner retires the owners that it held.
    while (!_retired.empty()) {
        for (auto& object : std::exchange(_retired, {})) object.reset();
    }
}

Subscription After(const Scope& owner, double seconds, std::function<void()> action, FrameTime time) {
    return FrameLoop::Current().ScheduleOf(time).Add(owner, DelayTicks(seconds), /*repeats=*/false, std::move(action));
}

Subscription Every(const Scope& owner, double seconds, std::function<void()> action, FrameTime time) {
    FrameLoop& loop = FrameLoop::Current();
    const std::int64_t period = DelayTicks(seconds);

    // An interval of no time means every frame, not once for each microsecond.
    Schedule& schedule = period > 0 ? loop.ScheduleOf(time) : loop._frames;
    return schedule.Add(owner, period, /*repeats=*/true, std::move(action));
}

Subscription AfterFrames(const Scope& owner, int frames, std::function<void()> action) {
    return FrameLoop::Current()._frames.Add(owner, frames, /*repeats=*/false, std::move(action));
}

Subscription OnNextFrame(const Scope& owner, std::function<void()> action) {
    return AfterFrames(owner, 1, std::move(action));
}

} // namespace vallowyn
