/*
 * Runs the day-night clock of a started game through ticks, direct calls and rewards, and checks
 * the countdown, the cycle and what is announced. The fixture starts the game and subscribes to
 * cycle changes, so each turn lands in one vector that the tests compare or count. The countdown
 * and the stored cycle live in the player model: the tests write them there and read them back
 * mostly through the clock. The clock turns only once the DayNight feature is allowed, so tests
 * that expect a turn call Allow first.
 */
#include "island/clock/GameTimeService.h"

#include "base/reactive/MessageBroker.h"
#include "core/tags/TagEvent.h"
#include "island/IslandTest.h"
#include "island/generators/GeneratorService.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using Cycle = DayNightCyclePresence;
using testing::ElementsAre;

class GameTimeTest : public IslandTest {
protected:
    void SetUp() override {
        Start();
        // Subscribing sends nothing for the cycle already in force, so Turns starts empty and
        // holds changes only.
        Game().GameTime.OnDayNightCycleChanged().Subscribe(Owner, [this](Cycle cycle) { Turns.push_back(cycle); });
    }

    IGameTimeService& Clock() { return Game().GameTime; }
    ContextualPlayerModel& Player() { return *Game().ContextualPlayer.GetPlayer(); }
    void SetRemaining(float seconds) { Player().RemainingTimeToNextCycleInSeconds.Set(seconds); }
    float Remaining() { return Clock().GetNextCycleDurationInSeconds(); }

    std::vector<Cycle> Turns;
};

TEST_F(GameTimeTest, ATickTurnsTheCycleAtMostOnceAndDropsTheOverrun) {
    Allow(Feature::DayNight);
    EXPECT_EQ(Remaining(), 600);

    struct Case {
        float Remaining;
        float Seconds;
        float RemainingAfter;
        bool Turns;
    };
    // The cases share one clock, and only the countdown is reset between them. From Day, the three
    // turning cases therefore give Night, Day, Night, and reordering them is harmless only while
    // three of them turn.
    const Case cases[] = {
        {0.5f, 1, 600, true}, // the full length, not 600 − 0.5
        {1, 1, 600, true},    // exactly 0 turns it
        {2, 1, 1, false},
        {600, 36000, 600, true}, // ten hours away turn it once
    };
    for (const Case& c : cases) {
        SetRemaining(c.Remaining);
        const auto before = Turns.size();
        Clock().Tick(c.Seconds);
        EXPECT_EQ(Remaining(), c.RemainingAfter) << c.Seconds;
        EXPECT_EQ(Turns.size() - before, c.Turns ? 1u : 0u) << c.Seconds;
    }
    EXPECT_THAT(Turns, ElementsAre(Cycle::Night, Cycle::Day, Cycle::Night));
    EXPECT_TRUE(Clock().IsSunSet());
    EXPECT_EQ(Clock().CurrentCycle(), Cycle::Night);
    EXPECT_EQ(Clock().NextCycle(), Cycle::Day);

    // A turn reports no tag and sends no telemetry.
    EXPECT_TRUE(Client.TelemetryEvents("DayNightCycled").empty());
}

TEST_F(GameTimeTest, WithoutTheFeatureProductionRunsButTheCycleStandsStillAndReadsAsDay) {
    const auto generator =
        Game()
            .Generators.GetGeneratorByGUID(Game().Generators.CreateGeneratorByDefinitionId("G_Coin", false).Response)
            .Response;
    // Stored as Night, so that the Day read further down can only come from the missing feature.
    Player().DayNightCycle = Cycle::Night;
    SetRemaining(1);

    Clock().Tick(5);
    // The same tick still reaches the generator: 60 − 5 = 55. The clock had 1 s left and would
    // have turned.
    EXPECT_EQ(generator->RemainingTick.Value(), 55);
    EXPECT_EQ(Remaining(), 1);
    EXPECT_EQ(Clock().CurrentCycle(), Cycle::Day);
    EXPECT_EQ(Clock().NextCycle(), Cycle::Day);
    EXPECT_TRUE(Clock().IsSunSet());

    // Neither call may touch the stored Night: the first would turn it, the second would set Day.
    Clock().ChangeDayNightCycle();
    Clock().SetDayNight(Cycle::Day, RewardContext::None);
    EXPECT_EQ(Player().DayNightCycle, Cycle::Night);
    EXPECT_TRUE(Turns.empty());

    // Only Day applies without the feature; with it, what the stored cycle says, and Both.
    const std::pair<Cycle, std::pair<bool, bool>> applicable[] = {
        {Cycle::Day, {true, false}}, {Cycle::Night, {false, true}}, {Cycle::Both, {false, true}}};
    for (const auto& [cycle, answers] : applicable) EXPECT_EQ(Clock().IsApplicableAtCurrentTime(cycle), answers.first);
    Allow(Feature::DayNight);
    for (const auto& [cycle, answers] : applicable) EXPECT_EQ(Clock().IsApplicableAtCurrentTime(cycle), answers.second);
}

TEST_F(GameTimeTest, ARewardSetsTheCycleWithATagAndTelemetryButLeavesTheCountdown) {
    Allow(Feature::DayNight);
    std::vector<std::vector<std::string>> tags;
    MessageBroker::Default().Subscribe<TagsReported>(Owner, [&](const TagsReported& reported) {
        // The whole tag list is kept, so the check below also fixes the order of the tags.
        if (reported.Contains(TagEvent::DayNightCycled)) tags.push_back(reported.Tags);
    });
    SetRemaining(150);

    Grant("RR:G:SetDayNight:Cycle:1", RewardContext::StorePurchase);
    EXPECT_EQ(Player().DayNightCycle, Cycle::Night);
    EXPECT_THAT(Turns, ElementsAre(Cycle::Night));
    EXPECT_THAT(tags, ElementsAre(ElementsAre("Night", "DayNightCycled")));
    const auto sent = Client.TelemetryEvents("DayNightCycled");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cycle"], JsonValue("Night"));
    EXPECT_EQ(sent[0]["context"], JsonValue("StorePurchase"));
    // A tick that turns the cycle refills the countdown to 600; a reward leaves the 150 s as they
    // were.
    EXPECT_EQ(Remaining(), 150);

    // To the cycle it already has: nothing at all.
    Clock().SetDayNight(Cycle::Night, RewardContext::None);
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_EQ(Client.TelemetryEvents("DayNightCycled").size(), 1u);
    EXPECT_EQ(Turns.size(), 1u);
}

TEST_F(GameTimeTest, ProgressRunsFromZeroAfterATurnToOneAtTheNext) {
    Allow(Feature::DayNight);
    SetRemaining(1);
    Clock().Tick(1);
    EXPECT_EQ(Clock().GetCycleProgress(), 0);
    SetRemaining(150);
    // Progress is the elapsed share of the full 600 s: (600 − 150) / 600 = 0.75.
    EXPECT_EQ(Clock().GetCycleProgress(), 0.75f);
}

TEST_F(GameTimeTest, SkippedTimeTicksTheGeneratorsAndThePlantables) {
    const std::string guid = Plant("P_Coin");
    Collect("A_Fox");
    Grant("RR:G:TimeSkip:Time:130");
    // 130 s hold two runs of 60 s, and the 10 s left over take the third run down to 50.
    EXPECT_EQ(GeneratorOf(guid)->CompletedRuns.Value(), 2);
    EXPECT_EQ(GeneratorOf(guid)->RemainingTick.Value(), 50);
}

} // namespace
} // namespace vallowyn
