/*
 * Schedule moves the due time on by one period and keeps the previous one, from which NoteInput
 * can shorten a wait already under way.
 */
#include "desktop/FramePacing.h"

#include <algorithm>

namespace vallowyn {

void FramePacing::NoteInput(Clock::time_point now, int targetFrameRate) {
    _lastInput = now;
    // Never later than before: at a target of 60, input 5 ms into a resting wait makes the frame
    // due at about 16 ms, and input at 30 ms makes it due at once.
    _due = std::min(_due, std::max(_previousDue + FullPeriod(targetFrameRate), now));
}

bool FramePacing::IsResting(Clock::time_point now) const {
    return _isOnlyAmbient && now - _lastInput >= QuietAfterInput;
}

// A target already below the resting rate stays as it is.
FramePacing::Clock::time_point FramePacing::Schedule(int targetFrameRate, Clock::time_point now) {
    const Clock::duration full = FullPeriod(targetFrameRate);
    const Clock::duration period = IsResting(now) ? std::max(full, FullPeriod(RestingFrameRate)) : full;
    _previousDue = _due;
    // Counted from the last due time, so that small delays do not add up.
    _due = std::max(_previousDue + period, now);
    return _due;
}

} // namespace vallowyn
