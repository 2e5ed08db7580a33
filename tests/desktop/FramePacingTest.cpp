/*
 * Checks how FramePacing picks the time of the next frame: at the full rate, or at a slower
 * resting rate once the last frame was only ambient and input lies far enough back. Schedule
 * returns the next due time, NoteFrame tells what the last frame showed, and NoteInput may bring
 * the due time forward. Times are passed in as values, so no test has to sleep.
 */
#include "desktop/FramePacing.h"

#include <gmock/gmock.h>

namespace vallowyn {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacing::Clock;

constexpr Clock::duration Full = FramePacing::FullPeriod(60);
constexpr Clock::duration Resting = FramePacing::FullPeriod(FramePacing::RestingFrameRate);

// A pacing whose last input was `sinceInput` before now, with one frame due now that was or was not only ambient.
struct Paced {
    Paced(Clock::duration sinceInput, bool isOnlyAmbient, int target = 60) : Target(target) {
        Pacing.NoteInput(Now - sinceInput, target);
        Pacing.Schedule(target, Now);
        Pacing.NoteFrame(isOnlyAmbient);
    }

    Clock::duration NextPeriod() {
        const Clock::time_point previous = Pacing.Due();
        // Schedules as though the due frame came exactly on time, which leaves the bare period as
        // the difference.
        return Pacing.Schedule(Target, previous) - previous;
    }

    const Clock::time_point Now = Clock::now();
    const int Target;
    FramePacing Pacing;
};

TEST(FramePacing, RestsOnlyWhenNothingButAmbientMotionChangedForAWhile) {
    // One millisecond short of QuietAfterInput still counts as recent input. With a target of 10
    // the period is that of the target, touched or not, so resting does not speed up a slow
    // target.
    const struct {
        const char* Case;
        Clock::duration SinceInput;
        bool IsOnlyAmbient;
        int Target;
        Clock::duration Period;
    } cases[] = {
        {"untouched, only ambient motion", 10s, true, 60, Resting},
        {"just touched", 1s, true, 60, Full},
        {"a merge may still be playing out", FramePacing::QuietAfterInput - 1ms, true, 60, Full},
        {"another screen, a moving camera or a finger down", 10s, false, 60, Full},
        {"a target below the resting rate", 10s, true, 10, FramePacing::FullPeriod(10)},
        {"a target below the resting rate, touched", 1s, true, 10, FramePacing::FullPeriod(10)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Case);
        Paced paced(each.SinceInput, each.IsOnlyAmbient, each.Target);
        EXPECT_EQ(paced.NextPeriod(), each.Period);
    }
}

TEST(FramePacing, InputWhileRestingBringsTheNextFrameForward) {
    Paced paced(10s, true);
    const Clock::time_point last = paced.Pacing.Due();
    const Clock::time_point due = paced.Pacing.Schedule(60, last);
    ASSERT_EQ(due - last, Resting);

    // A touch soon after the last frame is answered where the full rate would have the next one; a late one at once.
    paced.Pacing.NoteInput(last + 2ms, 60);
    // At 60 frames a second this is about 16.7 ms after the last frame, sooner than the resting
    // period but no sooner than the full rate allows.
    EXPECT_EQ(paced.Pacing.Due(), last + Full);
    EXPECT_FALSE(paced.Pacing.IsResting(last + Full));
    // The due time is already 5 ms past, and leaving it unchanged means that the frame is due at
    // once.
    paced.Pacing.NoteInput(last + Full + 5ms, 60);
    EXPECT_EQ(paced.Pacing.Due(), last + Full);

    // Input never puts a frame off.
    Paced busy(1s, false);
    const Clock::time_point busyDue = busy.Pacing.Schedule(60, busy.Pacing.Due());
    busy.Pacing.NoteInput(busyDue - 1ms, 60);
    EXPECT_EQ(busy.Pacing.Due(), busyDue);
}

TEST(FramePacing, AfterAStallTheNextFrameIsNowAndNotCaughtUp) {
    Paced paced(1s, false);
    // Two seconds is many periods late. The next due time becomes the present moment and the one
    // after it counts from there, so the missed frames are not run in a burst.
    const Clock::time_point late = paced.Pacing.Due() + 2s;
    EXPECT_EQ(paced.Pacing.Schedule(60, late), late);
    EXPECT_EQ(paced.Pacing.Schedule(60, late), late + Full);
}

} // namespace
} // namespace vallowyn
