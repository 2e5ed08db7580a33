#include "island/IslandTest.h"
#include "island/clock/GameTimeService.h"
#include "island/clock/OfflineAccumulationService.h"
#include "island/plantables/PlantableService.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

// A coin bush pays 10 idle currency a minute, and collects by itself while the player is away.
class OfflineTest : public IslandTest {
protected:
    OfflineTest() {
        Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
            "offline_accumulation_max_idle_currency_amount": 300,
            "offline_accumulation_hard_currency_formula": "OfflineTimeInSeconds / 100"})");
    }

    void SetUp() override {
        Start();
        Bush = Plant("P_Coin");
        Collect("A_Fox");
    }

    IOfflineAccumulationService& Offline() { return Game().OfflineAccumulation; }

    // The player leaves for so long and comes back.
    bool ReturnAfter(double seconds) {
        Save();
        Loop().SkipWallTime(seconds);
        return Await(Offline().TickOfflineTime("Core"));
    }

    int Runs() { return GeneratorOf(Bush)->CompletedRuns.Value(); }

    std::string Bush;
};

TEST_F(OfflineTest, OnlyAnAbsenceLongerThanTheThresholdLeavesAPayout) {
    EXPECT_FALSE(ReturnAfter(300));
    EXPECT_EQ(Offline().GetOfflineTime("Core"), 300);
    EXPECT_EQ(Runs(), 5);
    Offline().ClaimOfflinePayout(false, "Core");
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);
    EXPECT_TRUE(Client.TelemetryEvents("OfflineAccumulationBoosted").empty());

    EXPECT_TRUE(ReturnAfter(301));
    EXPECT_EQ(Offline().GetOfflineTime("Core"), 301);
    EXPECT_EQ(Offline().GetTotalIdleCurrencyPayout(), 100);
    EXPECT_FALSE(GeneratorOf(Bush)->IsStopped());
}

TEST_F(OfflineTest, AReturnThatTheServerCannotTimeChangesNothing) {
    Save();
    Loop().SkipWallTime(3600);
    Client.Http.Inject({.Kind = HttpFaultKind::CannedReply,
                        .Path = "/game/player/savedTimeOffset/*",
                        .Reply = {200, R"({"ResponseCode": "Error", "ErrorCode": "NoSave"})"}});
    Logged.Allow("Call failed: NoSave");
    EXPECT_FALSE(Await(Offline().TickOfflineTime("Core")));
    EXPECT_EQ(Offline().GetOfflineTime("Core"), 0);
    EXPECT_EQ(Runs(), 0);
}

TEST_F(OfflineTest, WithoutAGeneratorThatCollectsByItselfTheClockStillRuns) {
    Sheet("GeneratorDefinition", R"([{"id": "G_Coin", "payout_time": 60,
                                      "reward_string": "RR:G:Resource:R_IdleCurrency:10"}])");
    Restart();
    Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds.Set(600);
    Allow(Feature::DayNight);
    EXPECT_FALSE(ReturnAfter(3600));
    EXPECT_EQ(Offline().GetOfflineTime("Core"), 3600);
    EXPECT_EQ(Runs(), 60);
    EXPECT_EQ(Game().GameTime.CurrentCycle(), DayNightCyclePresence::Night);
}

TEST_F(OfflineTest, APayoutIsClaimedOnceAndThePaidRunsAreGone) {
    EXPECT_TRUE(ReturnAfter(720));
    EXPECT_EQ(Runs(), 12);

    // A minute passes while the player looks at the offer: that run is not part of it, and stays.
    Game().GameTime.Tick(60);
    Offline().ClaimOfflinePayout(false, "Core");
    EXPECT_EQ(Balance("R_IdleCurrency"), 120);
    EXPECT_EQ(Runs(), 1);
    Offline().ClaimOfflinePayout(false, "Core");
    EXPECT_EQ(Balance("R_IdleCurrency"), 120);

    // The next absence pays for itself alone.
    EXPECT_TRUE(ReturnAfter(360));
    EXPECT_EQ(Runs(), 7);
    Offline().ClaimOfflinePayout(false, "Core");
    EXPECT_EQ(Balance("R_IdleCurrency"), 190);
    EXPECT_EQ(Runs(), 0);
}

TEST_F(OfflineTest, TheBoostDoublesThePayoutAndThenChargesForTheTimeAway) {
    Grant("RR:G:Resource:R_HardCurrency:10");
    EXPECT_TRUE(ReturnAfter(720));
    const Reward cost = Offline().GetCostForRewardBoost("Core");
    EXPECT_EQ(cost.Quantity, 7);
    EXPECT_EQ(cost.Action, RewardAction::Revoke);
    EXPECT_EQ(cost.Id, "R_HardCurrency");
    EXPECT_EQ(Offline().GetCostForRewardBoost("Event").Quantity, 0);

    Offline().ClaimOfflinePayout(true, "Core");
    EXPECT_EQ(Balance("R_IdleCurrency"), 240);
    EXPECT_EQ(Balance("R_HardCurrency"), 3);
    const auto sent = Client.TelemetryEvents("OfflineAccumulationBoosted");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["BoostCost"], JsonValue(7));
    EXPECT_EQ(sent[0]["OfflineTimeInSeconds"], JsonValue(720));
    EXPECT_EQ(Runs(), 0);
}

TEST_F(OfflineTest, ThePayoutIsCappedAndAReturnReplacesAnUnclaimedOne) {
    EXPECT_TRUE(ReturnAfter(1800));
    EXPECT_EQ(Offline().GetTotalIdleCurrencyPayout(), 300);
    EXPECT_EQ(Offline().GetMaxiumIdleCurrencyPayout(), 300);

    // The runs of an unclaimed payout are still there, so the next return counts them in once.
    EXPECT_TRUE(ReturnAfter(600));
    Offline().ClaimOfflinePayout(false, "Core");
    EXPECT_EQ(Balance("R_IdleCurrency"), 300);
    EXPECT_EQ(Runs(), 0);
}

// A seed tree that is nine seconds from its yield when the game is closed. A yield that falls due while it is closed
// is there to gather on the next start, and the run after it goes on from the time away.
struct AwayCase {
    double Away;
    int Runs;
    float Remaining;
};

class AwayYield : public IslandTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(AwayYield, AYieldThatFallsDueWhileTheGameIsClosedIsThereOnTheNextStart) {
    Start();
    const std::string guid = Plant("P_Seed");
    Activate(guid);
    Game().GameTime.Tick(91);
    ASSERT_FLOAT_EQ(GeneratorOf(guid)->RemainingTick.Value(), 9);

    Save();
    Loop().SkipWallTime(GetParam().Away);
    Start();
    Await(Game().OfflineAccumulation.TickOfflineTime("Core"));
    const auto seed = GeneratorOf(guid);
    EXPECT_EQ(seed->CompletedRuns.Value(), GetParam().Runs);
    EXPECT_EQ(Game().Plantables.IsYieldable(guid), GetParam().Runs > 0);
    EXPECT_NEAR(seed->RemainingTick.Value(), GetParam().Remaining, 1);
}

INSTANTIATE_TEST_SUITE_P(Absences, AwayYield, testing::Values(AwayCase{5, 0, 4}, AwayCase{20, 1, 89}));

} // namespace
} // namespace vallowyn
