#include "base/async/FrameLoop.h"

#include <limits>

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
    OnNextFrame(Owner, [] { throw std::runtime_error("bad timer"); });
    OnNextFrame(Owner, [&] {
        ran.push_back("posted");
        OnNextFrame(Owner, [&] { ran.push_back("posted during the frame"); });
    });

    RunFrames();
    EXPECT_THAT(ran, ElementsAre("input", "posted", "update", "late"));
    EXPECT_TRUE(Logged.Saw("bad update"));
    EXPECT_TRUE(Logged.Saw("bad timer"));
}

TEST_F(FrameLoopTest, AnIntervalDoesNotDriftWhateverTheFrameRate) {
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
        Process other;
        RunFrames();
        EXPECT_FALSE(ran);
    }
    RunFrames();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace vallowyn
