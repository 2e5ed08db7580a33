/*
 * Steps a frame loop by hand and checks which callbacks ran, in what order and how often.
 * Callbacks reach the loop by subscribing to a phase or through the timer helpers, and both ways
 * tie them to a Scope that silences them when it ends. Most tests collect names in a list, so that
 * order and absence show up in one comparison. A plain test frame lasts 1/60 second.
 */
#include "base/async/FrameLoop.h"

#include <algorithm>
#include <limits>

#include "base/async/Owned.h"
#include "base/async/Waits.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using FrameLoopTest = LoopTest;

TEST_F(FrameLoopTest, RunsItsPhasesInOrderAndSurvivesWhatThrows) {
    std::vector<std::string> ran;
    Loop().On(FramePhase::LateUpdate).Subscribe(Owner, [&] { ran.push_back("late"); });
    Loop().On(FramePhase::Update).Subscribe(Owner, [] { throw std::runtime_error("bad update"); });
    Loop().On(FramePhase::Update).Subscribe(Owner, [&] { ran.push_back("update"); });
    Loop().On(FramePhase::Input).Subscribe(Owner, [&] { ran.push_back("input"); });
    // Both posted callbacks run between Input and Update. The first one throws and the second must
    // still run, just as the second Update handler runs after the bad one.
    OnNextFrame(Owner, [] { throw std::runtime_error("bad timer"); });
    OnNextFrame(Owner, [&] {
        ran.push_back("posted");
        // Posted while the posted callbacks are running, so it has to wait for the next frame and
        // must be missing from the list below.
        OnNextFrame(Owner, [&] { ran.push_back("posted during the frame"); });
    });

    RunFrames();
    EXPECT_THAT(ran, ElementsAre("input", "posted", "update", "late"));
    EXPECT_TRUE(Logged.Saw("bad update"));
    EXPECT_TRUE(Logged.Saw("bad timer"));
}

// A panel that closes itself from its own handler while one of its coroutines is waiting.
class Panel : public Scope {
public:
    Panel(Owned<Panel>& holder, std::vector<std::string>& ran) : _ran(ran) {
        FrameLoop::Current().On(FramePhase::Update).Subscribe(*this, [this, &holder] {
            _ran.push_back("panel update");
            // Resetting the holder ends this scope in the middle of its own handler. The next line
            // still uses a member, so the panel's memory has to last until the handler has
            // returned.
            holder.reset();
            _ran.push_back("after closing");
        });
        FadeIn().Detach();
    }

    std::shared_ptr<int> Resource = std::make_shared<int>();

private:
    Task<> FadeIn() {
        co_await Delay(100);
        _ran.push_back("faded in");
    }

    std::vector<std::string>& _ran;
};

TEST_F(FrameLoopTest, GoesOnAfterHandlersThatCloseTheirOwnerLeaveOrThrow) {
    std::vector<std::string> ran;
    Owned<Panel> panel;
    panel = MakeOwned<Panel>(panel, ran);
    const std::weak_ptr<int> resource = panel->Resource;
    Subscription once;
    once = Loop().On(FramePhase::Update).Subscribe(Owner, [&] {
        once.Cancel();
        ran.push_back("once");
    });
    Every(Owner, 0, [] { throw std::runtime_error("bad tick"); });
    Loop().On(FramePhase::LateUpdate).Subscribe(Owner, [&] { ran.push_back("late"); });

    RunFrames();
    EXPECT_THAT(ran, ElementsAre("panel update", "after closing", "once", "late"));
    // Now that the frame is over the panel itself is gone, and with it the last strong reference
    // to the resource.
    EXPECT_TRUE(resource.expired());

    RunSeconds(1);
    // One frame ran before and 60 run in this second, which makes 61. The fade would have finished
    // after 0.1 seconds, but its owner had ended by then.
    EXPECT_EQ(std::ranges::count(ran, "late"), 61);
    EXPECT_EQ(std::ranges::count(ran, "faded in"), 0);
    // The panel's handler left with its scope and the other one cancelled itself.
    EXPECT_EQ(Loop().On(FramePhase::Update).ListenerCount(), 0u);
    EXPECT_TRUE(Logged.Saw("bad tick"));
}

TEST_F(FrameLoopTest, AnIntervalDoesNotDriftWhateverTheFrameRate) {
    // The longest frame holds 60 intervals, so one step has to make up 60 ticks; ten such steps
    // give the 600. At 1/144 the rounding of 86,400 additions must not cost or add a tick.
    for (const double frameSeconds : {1.0 / 144, 1.0 / 30, 0.1, 60.0}) {
        Scope owner;
        int ticks = 0;
        Every(owner, 1, [&] { ++ticks; });
        RunSeconds(600, frameSeconds);
        EXPECT_EQ(ticks, 600) << frameSeconds;
    }
}

TEST_F(FrameLoopTest, AnIntervalMayCancelItselfInTheMiddleOfCatchingUp) {
    int ticks = 0;
    Subscription interval;
    interval = Every(Owner, 1, [&] {
        if (++ticks == 2) interval.Cancel();
    });
    // Ten ticks are due in this single step, and cancelling in the second must drop the other
    // eight.
    Loop().Step(10);
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameLoopTest, KeepsScaledUnscaledAndWallTimeApart) {
    std::vector<std::string> ran;
    After(Owner, 2, [&] { ran.push_back("scaled"); });
    After(Owner, 2, [&] { ran.push_back("unscaled"); }, FrameTime::Unscaled);
    After(Owner, std::numeric_limits<double>::infinity(), [&] { ran.push_back("never"); });

    Loop().SetTimeScale(0.5f);
    Loop().SkipWallTime(600);
    Loop().Step(std::numeric_limits<double>::quiet_NaN());
    // With the scale at 0.5 these 2 seconds count as 1 for the scaled timer, which therefore needs
    // the second step. The skipped 600 seconds moved the wall clock but no timer, and the NaN step
    // added nothing to either.
    Loop().Step(2);
    EXPECT_THAT(ran, ElementsAre("unscaled"));
    EXPECT_EQ(Loop().WallTimeMs(), StartTimeMs + 602'000);

    Loop().Step(2);
    EXPECT_THAT(ran, ElementsAre("unscaled", "scaled"));
}

TEST_F(FrameLoopTest, OfOneProcessKnowsNothingOfAnother) {
    bool ran = false;
    OnNextFrame(Owner, [&] { ran = true; });
    {
        // While this process exists, RunFrames leaves the first loop alone; once it is destroyed
        // the first loop is the current one again.
        Process other;
        RunFrames();
        EXPECT_FALSE(ran);
    }
    RunFrames();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace vallowyn
