/*
 * Feeds frames of known length to a FrameSampler, then checks the figures of the closed periods,
 * the text made from them and the summary reported into the player's save. RunPeriod drives the
 * sampler until a period closes. FrameReport adds a running game, whose save is read back through
 * Saved, in the end after a second start.
 */
#include "contracts/progression/SharedPlayerModel.h"
#include "devtools/frames/FrameSampler.h"
#include "progression/player/SharedPlayerService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

// Runs frames of that length until a period closes, and answers it.
const FrameDataModel& RunPeriod(FrameSampler& sampler, float frameSeconds, const FrameTimings& timings = {}) {
    // The bound turns a sampler that never closes a period into a failed test instead of an
    // endless loop. The answer refers into the sampler's own list, so a caller that goes on to
    // another period copies it first.
    for (int frame = 0; frame < 1000; ++frame)
        if (sampler.AddFrame(frameSeconds, timings)) return sampler.Periods().back();
    throw std::logic_error("No period closed");
}

TEST(FrameSampler, ASteadyThirtyFramesASecondShowsThirtyAndThirtyThreeMilliseconds) {
    FrameSampler sampler;
    const FrameDataModel& period = RunPeriod(sampler, 1.0F / 30, {.CpuFrameTime = 3.5});
    EXPECT_NEAR(period.BestFPS, 30, 0.01);
    EXPECT_NEAR(period.AverageFPS, 30, 0.01);
    EXPECT_NEAR(period.WorstFPS, 30, 0.01);
    EXPECT_NEAR(period.AverageMS, 33.33, 0.01);
    EXPECT_EQ(period.CpuFrameTime, 3.5);
    EXPECT_EQ(sampler.RateText(), "Current FPS: 30");
    EXPECT_EQ(sampler.DetailText(), "FPS\nBest: 30\nAverage: 30\nWorst: 30\n\nMS\nBest: 33\nAverage: 33\nWorst: 33");
}

TEST(FrameSampler, OneLongFrameMarksOnlyItsOwnPeriod) {
    FrameSampler sampler;
    // At 0.2 s this frame is 1 / 0.2 = 5 FPS and 200 ms, the worst of the first period. It must
    // not close a period by itself, or the count at the end would be three.
    sampler.AddFrame(0.2F, {});
    const FrameDataModel first = RunPeriod(sampler, 1.0F / 60);
    EXPECT_NEAR(first.WorstFPS, 5, 0.01);
    EXPECT_NEAR(first.WorstMS, 200, 0.01);
    EXPECT_NEAR(first.BestFPS, 60, 0.01);
    const FrameDataModel second = RunPeriod(sampler, 1.0F / 60);
    EXPECT_NEAR(second.WorstFPS, 60, 0.01);
    EXPECT_EQ(sampler.Periods().size(), 2U);
}

TEST(FrameSampler, AFigureThatTheShellCannotMeasureShowsAsUnavailable) {
    // No GPU time is given here. The others are padded to two digits and two decimals, so 3 shows
    // as 03.00.
    const std::string text = TimingText({.CpuFrameTime = 4.25, .CpuFrameComplete = 3, .CpuPresentCalled = 4.25});
    EXPECT_THAT(text, testing::HasSubstr("\nCPU: 04.25\n"));
    EXPECT_THAT(text, testing::HasSubstr("\nCPU time frame complete: 03.00\n"));
    EXPECT_THAT(text, testing::EndsWith("\nGPU: unavailable"));
}

class FrameReport : public GameTest {
protected:
    std::optional<PlayerPerformanceDataModel> Saved() {
        return Game().SharedPlayer.GetPlayer()->LastSessionPerformance;
    }
};

// The summary travels in the save, and the last report replaces the one before.
TEST_F(FrameReport, EachReportReplacesTheLastInThePlayersSave) {
    Start();
    FrameSampler sampler;
    EXPECT_FALSE(ReportAllFrameData(sampler.Periods(), Game().SharedPlayer, Run().Cache));
    EXPECT_EQ(Saved(), std::nullopt);

    RunPeriod(sampler, 1.0F / 30, {.CpuFrameTime = 2});
    RunPeriod(sampler, 1.0F / 60, {.CpuFrameTime = 6});
    EXPECT_TRUE(ReportAllFrameData(sampler.Periods(), Game().SharedPlayer, Run().Cache));
    // (30 + 60) / 2 = 45, and for the CPU (2 + 6) / 2 = 4. Best is the highest rate but the lowest
    // time.
    EXPECT_NEAR(Saved()->AverageFPS, 45, 0.01);
    EXPECT_NEAR(Saved()->BestFPS, 60, 0.01);
    EXPECT_NEAR(Saved()->WorstFPS, 30, 0.01);
    EXPECT_EQ(Saved()->AverageCPUTiming, 4);
    EXPECT_EQ(Saved()->BestCPUTiming, 2);
    EXPECT_EQ(Saved()->WorstCPUTiming, 6);

    FrameSampler later;
    RunPeriod(later, 1.0F / 20);
    EXPECT_TRUE(ReportAllFrameData(later.Periods(), Game().SharedPlayer, Run().Cache));
    // Starting again while the save is still being written could load the former summary.
    RunUntil([this] { return !Run().Cache.IsPersisting(); });
    Start();
    ASSERT_TRUE(Saved().has_value());
    EXPECT_NEAR(Saved()->AverageFPS, 20, 0.01);
}

} // namespace
} // namespace vallowyn
