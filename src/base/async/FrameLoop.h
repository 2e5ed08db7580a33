#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/async/Schedule.h"
#include "base/reactive/Event.h"

namespace vallowyn {

// The parts of a frame, in the order in which they run.
enum class FramePhase {
    Input,
    Network,
    Timers, // after the posted actions, timers and timed waits that are due
    Update,
    Animation,
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    Destruction, // before retired owners are freed
};

// Scaled time follows the loop's time scale. Neither kind passes while no frames run.
enum class FrameTime { Scaled, Unscaled };

// The heartbeat of the game. Whoever drives it (the window, a test) says how long each frame lasts, so a test plays
// an hour in a moment and a script replays exactly.
class FrameLoop {
public:
    ~FrameLoop();

    static FrameLoop& Current();

    // Runs one frame that lasts `seconds` of unscaled time.
    void Step(double seconds);

    const Event<>& On(FramePhase phase) const { return _phases[static_cast<std::size_t>(phase)]; }

    std::int64_t FrameCount() const { return _frames.Now(); }
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double Time() const;
    double UnscaledTime() const;
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    // Milliseconds since 1970, UTC: the machine's, unless the clock is stepped.
    std::int64_t WallTimeMs() const;

    // From now on wall time starts at `utcMs` and moves only with frames and with SkipWallTime.
    void UseSteppedClock(std::int64_t utcMs);

    // Lets wall time pass with no frames, as it does while the game is minimised.
    void SkipWallTime(double seconds);

    void FreeAtEndOfFrame(std::shared_ptr<const void> object) { _retired.push_back(std::move(object)); }
    void FreeRetired();

private:
    friend Subscription After(const Scope&, double, std::function<void()>, FrameTime);
    friend Subscription Every(const Scope&, double, std::function<void()>, FrameTime);
    friend Subscription AfterFrames(const Scope&, int, std::function<void()>);

    Schedule& ScheduleOf(FrameTime time) { return time == FrameTime::Scaled ? _scaled : _unscaled; }
    void AdvanceClocks(double seconds);

    std::array<Event<>, static_cast<std::size_t>(FramePhase::Destruction) + 1> _phases;
    Schedule _frames;
    Schedule _scaled;   // in microseconds
    Schedule _unscaled; // in microseconds
    std::vector<std::shared_ptr<const void>> _retired;
    std::optional<std::int64_t> _steppedWallTime; // in microseconds
    std::int64_t _skippedWallTime = 0;            // in microseconds
    float _timeScale = 1;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
};

// Timers. Each runs on a later frame than the one that starts it, and ends with its owner.
Subscription After(const Scope& owner, double seconds, std::function<void()> action,
                   FrameTime time = FrameTime::Scaled);
Subscription Every(const Scope& owner, double seconds, std::function<void()> action,
                   FrameTime time = FrameTime::Scaled);
Subscription AfterFrames(const Scope& owner, int frames, std::function<void()> action);
Subscription OnNextFrame(const Scope& owner, std::function<void()> action);

} // namespace vallowyn
