#pragma once

#include <chrono>

namespace vallowyn {

// When the shell runs the next frame. On the island something always moves (plants, butterflies, clouds), so every
// frame draws; but while nobody touches the game and nothing else changes, that life looks the same at a lower rate
// and costs the machine a third as much. Input, a moving camera and every other screen keep the full rate, and input
// that comes while the game rests brings the next frame forward to where the full rate would have it.
class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    // Long enough for what a touch sets going (a merge, a reward flying to its counter) to play out at the full rate.
    static constexpr Clock::duration QuietAfterInput = std::chrono::seconds(3);
    static constexpr int RestingFrameRate = 15;

    static constexpr Clock::duration FullPeriod(int targetFrameRate) {
        return Clock::duration(std::chrono::seconds(1)) / (targetFrameRate > 1 ? targetFrameRate : 1);
    }

    // Whether the frame just run changed only what moves by itself: the island was shown, its camera stood still and
    // no finger was down.
    void NoteFrame(bool isOnlyAmbient) { _isOnlyAmbient = isOnlyAmbient; }
    void NoteInput(Clock::time_point now, int targetFrameRate);

    bool IsResting(Clock::time_point now) const;

    // Sets the time of the next frame after the one just run. After a stall it is now: the frames are not caught up.
    Clock::time_point Schedule(int targetFrameRate, Clock::time_point now);
    Clock::time_point Due() const { return _due; }

private:
    Clock::time_point _lastInput{};
    Clock::time_point _previousDue{};
    Clock::time_point _due{};
    bool _isOnlyAmbient = false;
};

} // namespace vallowyn
