/*
 * Follows a plant from its first taps through its runs to the instant yield that can be bought for
 * it. A plant owns generators that are paused until it has been tapped often enough, and collected
 * animals change this by freeing, unlocking or boosting them. The tests drive the game clock by
 * ticks and often set a countdown or run count directly to reach a state quickly. Sheets are
 * written before the start, as the definitions are read from them.
 */
#include "base/reactive/MessageBroker.h"
#include "island/IslandTest.h"
#include "island/clock/GameTimeService.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"

namespace vallowyn {
namespace {

// Defines the animals' abilities, one boost and the price of an instant yield, on top of the
// plants that the island fixture brings.
class ActivationTest : public IslandTest {
protected:
    // The owl unlocks a secondary generator, but not before level 2. The fox has three abilities
    // from level 1, of which the one tagged Desert should reach no plant here. An instant yield
    // costs a fifth of the remaining seconds and is free below 60.
    ActivationTest() {
        Sheet("AnimalAbilityDefinition", R"([
            {"id": "AB_Unlock", "ability_type": "UnlockSecondaryGenerator"},
            {"id": "AB_Cap", "ability_type": "MergeObjectCap", "tag_expression": "Tree"},
            {"id": "AB_Quick", "ability_type": "Boost", "target_id": "B_Quick", "tag_expression": "Forest&Tree"},
            {"id": "AB_Dry", "ability_type": "Boost", "target_id": "B_Quick", "tag_expression": "Desert"}])");
        Sheet("AnimalAbilityModifierDefinition", R"({
            "AM_Owl": [{"level": 2, "animal_ability_id": "AB_Unlock", "efficiency_formula": "1"}],
            "AM_Fox": [{"level": 1, "animal_ability_id": "AB_Cap", "efficiency_formula": "2.9"},
                       {"level": 1, "animal_ability_id": "AB_Quick", "efficiency_formula": "1"},
                       {"level": 1, "animal_ability_id": "AB_Dry", "efficiency_formula": "5"}]})");
        Sheet("BoostDefinition", R"([{"id": "B_Quick", "group": "Animals", "type": "PayoutMultiplier",
                                      "generator_tag_expression": "Primary"}])");
        Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
            "instant_payout_cost_free_in_seconds": 60,
            "instant_payout_cost_formula": "RemainingTimeInSeconds / 5"})");
    }

    IPlantableService& Plantables() { return Game().Plantables; }
    // True for the tap that completes the activation, and for a tap on a plant that needs none.
    bool Tap(const std::string& guid) { return Plantables().UpdatePlantActivationProgress(guid, true); }
    // Reads the cost without a check, so the plant must exist; an unknown guid has no cost at all.
    double CostOf(const std::string& guid) { return Plantables().GetCostForInstantYield(guid)->Quantity; }
};

TEST_F(ActivationTest, ThePlantRunsAfterItsLastTapWhichRestartsItsRuns) {
    Start();
    const std::string guid = Plant("P_Seed");
    const auto seed = GeneratorOf(guid);
    int activated = 0;
    MessageBroker::Default().Subscribe<ActivatedPlantableCountUpdated>(Owner, [&] { ++activated; });
    EXPECT_TRUE(seed->IsPaused.Value());
    EXPECT_FALSE(Plantables().AreAllPlantablesActivated());

    EXPECT_FALSE(Tap(guid));
    EXPECT_FALSE(Tap(guid));
    EXPECT_TRUE(seed->IsPaused.Value());
    // A value no run would start with, so that the 100 after the last tap proves a restart and not
    // a countdown that stood still.
    seed->RemainingTick.Set(7);
    EXPECT_TRUE(Tap(guid));
    EXPECT_FALSE(seed->IsPaused.Value());
    EXPECT_EQ(seed->RemainingTick.Value(), 100);
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(Plantables().AreAllPlantablesActivated());

    const auto taps = Client.TelemetryEvents("PlantActivated");
    ASSERT_EQ(taps.size(), 3u);
    // Each tap is reported with what is left after it, so three taps report 2, 1 and 0.
    EXPECT_EQ(taps[0]["PlantActivationClicksRemaining"], JsonValue(2));
    EXPECT_EQ(taps[2]["PlantActivationClicksRemaining"], JsonValue(0));
    EXPECT_EQ(taps[2]["TotalPlantActivationClicksNeeded"], JsonValue(3));

    // A tap beyond the last completes nothing.
    EXPECT_FALSE(Tap(guid));
    EXPECT_EQ(activated, 1);
}

TEST_F(ActivationTest, EveryNewRunOfMergeObjectsAsksForTheTapsAgainUntilTheAnimalIsCollected) {
    Start();
    const std::string guid = Plant("P_Seed");
    Activate(guid);
    const auto seed = GeneratorOf(guid);
    // 100 ticks are exactly one run of the seed. When it ends the generator is paused and the
    // three taps are due again.
    Game().GameTime.Tick(100);
    EXPECT_EQ(seed->CompletedRuns.Value(), 1);
    EXPECT_TRUE(seed->IsPaused.Value());
    EXPECT_EQ(Plantable(guid)->PlantActivationClicksRemaining.Value(), 3);

    // An instant yield fills the stacks and asks again too.
    Activate(guid);
    Plantables().InstantYield(guid);
    // One run was in the stack, and the yield fills it to its limit of 5 instead of adding 5.
    EXPECT_EQ(seed->CompletedRuns.Value(), 5);
    EXPECT_TRUE(Plantables().IsPlantActivationEnabled(guid));

    // Once the owl is collected the stacks run freely, and a tap completes at once without telemetry.
    Collect("A_Owl");
    EXPECT_FALSE(Plantables().IsPlantActivationEnabled(guid));
    const auto taps = Client.TelemetryEvents("PlantActivated").size();
    EXPECT_TRUE(Tap(guid));
    EXPECT_EQ(Client.TelemetryEvents("PlantActivated").size(), taps);
    // The stack is still full from the yield. Emptying it makes room, so that the next run can be
    // counted as the first.
    Plantables().SetPayoutAmount(guid, 0);
    Game().GameTime.Tick(100);
    EXPECT_EQ(seed->CompletedRuns.Value(), 1);
    EXPECT_FALSE(seed->IsPaused.Value());
}

TEST_F(ActivationTest, ASecondaryGeneratorWaitsForItsAnimalsAbilityAndThenRunsInStepWithThePrimary) {
    Start();
    const std::string guid = Plant("P_Seed");
    const auto bonus = GeneratorOf(guid, 1);
    EXPECT_TRUE(bonus->IsLocked.Value());
    EXPECT_TRUE(bonus->IsPaused.Value());

    // Collecting the owl frees the stacks, but at level 1 it does not have the unlocking ability
    // yet.
    Collect("A_Owl");
    EXPECT_TRUE(bonus->IsLocked.Value());
    EXPECT_TRUE(bonus->IsPaused.Value());

    // The secondary generator takes over the primary's countdown when it is unlocked, so both then
    // finish together.
    GeneratorOf(guid, 0)->RemainingTick.Set(42);
    LevelUp("A_Owl");
    EXPECT_FALSE(bonus->IsLocked.Value());
    EXPECT_FALSE(bonus->IsPaused.Value());
    EXPECT_EQ(bonus->RemainingTick.Value(), 42);

    // Once it runs, a recalculation leaves its countdown alone.
    Game().GameTime.Tick(2);
    Plantables().RecalculateAll();
    // 42 less the 2 ticks gives 40.
    EXPECT_EQ(bonus->RemainingTick.Value(), 40);
}

TEST_F(ActivationTest, FinishingTheActivationCompletesItAtOnce) {
    Start();
    const std::string guid = Plant("P_Seed");
    // Does the work of all the remaining taps in one call.
    Plantables().FinishPlantActivation(guid);
    EXPECT_FALSE(GeneratorOf(guid)->IsPaused.Value());
    EXPECT_EQ(Plantable(guid)->PlantActivationClicksRemaining.Value(), 0);

    // Pausing a plant leaves its generators that collect by themselves alone.
    const std::string coin = Plant("P_Coin", "N_Other");
    // The fox makes the coin plant collect by itself, which is what exempts it from the pause
    // below.
    Collect("A_Fox");
    Plantables().PauseAllGenerators(guid, true);
    Plantables().PauseAllGenerators(coin, true);
    EXPECT_TRUE(GeneratorOf(guid)->IsPaused.Value());
    EXPECT_FALSE(GeneratorOf(coin)->IsPaused.Value());
    Logged.Allow("GUIDNotFound");
    // An unknown guid ends in a log entry and must not throw.
    Plantables().PauseAllGenerators("nobody", true);
}

TEST_F(ActivationTest, AbilitiesReachThePlantsWhoseTilesAndTagsTheyName) {
    Start();
    const std::string seed = Plant("P_Seed");
    const std::string coin = Plant("P_Coin", "N_Other");
    Collect("A_Fox");

    // The fox's cap of 2.9 adds 2 runs to the tree's modifiers, and its boost reaches the tree's primary generator
    // on the forest; the bush has no modifiers, so its stack stays unlimited and its boost is only the ad's.
    EXPECT_EQ(GeneratorOf(seed, 0)->MaxStack, 7);
    EXPECT_EQ(GeneratorOf(seed, 1)->MaxStack, 5);
    // The boost of 1 is added to the rate of 1. It names primary generators, so the secondary one
    // stays at 1, and the Desert boost of 5 shows up in neither.
    EXPECT_EQ(GeneratorOf(seed, 0)->PayoutRate, 2);
    EXPECT_EQ(GeneratorOf(seed, 1)->PayoutRate, 1);
    EXPECT_EQ(GeneratorOf(coin)->MaxStack, GeneratorModel::UnlimitedStack);
    EXPECT_EQ(GeneratorOf(coin)->PayoutRate, 1);
}

TEST_F(ActivationTest, TheInstantYieldCostsTheMeanTimeToFillTheStacksThroughTheFormula) {
    // Limits of 2 for both generators, which the test then fills, leave no whole runs to be
    // priced.
    Sheet("GeneratorModifierDefinition", R"({"GM_Seed": [
        {"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 2},
        {"level": 0, "generator_id": "G_Bonus", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 2}]})");
    Start();
    const std::string guid = Plant("P_Seed");
    const auto seed = GeneratorOf(guid, 0);
    const auto bonus = GeneratorOf(guid, 1);
    // With both stacks full, only the rest of each current run counts towards the time.
    seed->CompletedRuns.Set(2);
    bonus->CompletedRuns.Set(2);

    struct Case {
        float SeedRemaining;
        float BonusRemaining;
        bool BonusLocked;
        double Cost;
    };
    // Each generator's share is cut to whole seconds before adding: 31 / 2 counts as 15, since
    // 65.5 / 5 would round up to 14. A locked generator is left out of the mean altogether, so 61
    // seconds stay 61 and are not halved.
    const Case cases[] = {
        {100, 31, false, 13}, // 50 + 15 = 65 seconds, 65 / 5 = 13
        {61, 0, true, 13},    // 61 / 5 = 12.2, whose ceiling is 13
        {59, 0, true, 0},     // below the free 60 seconds
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        seed->RemainingTick.Set(c.SeedRemaining);
        bonus->RemainingTick.Set(c.BonusRemaining);
        // Set for each case, because the lock of the case before would otherwise remain.
        Game().Generators.SetLock(bonus->Guid, c.BonusLocked);
        const auto cost = Plantables().GetCostForInstantYield(guid);
        ASSERT_TRUE(cost);
        // Prints the countdown of the case that failed.
        EXPECT_EQ(cost->Quantity, c.Cost) << c.SeedRemaining;
        // The cost is expressed as a reward that is taken away, so it can be handed to the code
        // that grants and revokes.
        EXPECT_EQ(cost->Action, RewardAction::Revoke);
        EXPECT_EQ(cost->Id, "R_HardCurrency");
    }
    EXPECT_FALSE(Plantables().GetCostForInstantYield("nobody"));
}

TEST_F(ActivationTest, AGeneratorWithoutAStackLimitIsNeitherPricedNorFilled) {
    Start();
    const std::string coin = Plant("P_Coin");
    const std::string seed = Plant("P_Seed", "N_Other");
    // Frees the seed from its taps. Its secondary generator stays locked at this level and does
    // not enter the price.
    Collect("A_Owl");
    const auto unlimited = GeneratorOf(coin);
    unlimited->RemainingTick.Set(30);
    GeneratorOf(seed, 0)->RemainingTick.Set(100);

    // A stack without a limit can never be full, so no time to fill it exists; it is priced at 0
    // and the yield passes it by.
    EXPECT_EQ(CostOf(coin), 0);
    Plantables().InstantYield(coin);
    EXPECT_EQ(unlimited->CompletedRuns.Value(), 0);
    EXPECT_EQ(unlimited->RemainingTick.Value(), 30);

    // Its stack of 5 takes what is left of this run and 5 runs more: 600 seconds, or 120.
    EXPECT_EQ(CostOf(seed), 120);
}

TEST_F(ActivationTest, AnInstantYieldForHardCurrencyHappensOnlyWhenThePlayerCanPay) {
    Start();
    const std::string guid = Plant("P_Seed");
    Collect("A_Owl");
    const auto seed = GeneratorOf(guid);
    // 100 ticks of this run and 5 runs of 100 make 600 seconds, a fifth of which is 120.
    ASSERT_EQ(CostOf(guid), 120);

    Logged.Allow("Unable to perform required revokes");
    // The payment is tried first and fails, so nothing may be yielded; the caller need not have
    // checked whether the player can pay.
    Plantables().YieldWithHardCurrency(guid);
    EXPECT_FALSE(Plantables().CanAffordInstantYield(guid));
    EXPECT_EQ(seed->CompletedRuns.Value(), 0);

    Grant("RR:G:Resource:R_HardCurrency:150");
    EXPECT_TRUE(Plantables().CanAffordInstantYield(guid));
    Plantables().YieldWithHardCurrency(guid);
    EXPECT_EQ(seed->CompletedRuns.Value(), 5);
    EXPECT_EQ(seed->RemainingTick.Value(), 100);
    // 150 less the price of 120.
    EXPECT_EQ(Balance("R_HardCurrency"), 30);
}

TEST_F(ActivationTest, AutoMergeNeedsTheFeatureAsWellAsTheMilestone) {
    // The milestone needs 0 xp, so the plant has it from the start and the feature is all that is
    // missing.
    Sheet("PlantableMilestoneDefinition", R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1, "auto_merge": true}]})");
    Start();
    const std::string guid = Plant("P_Seed");
    EXPECT_FALSE(Plantables().CanPerformAutoMerge(guid));
    Allow(Feature::AutoMerge);
    EXPECT_TRUE(Plantables().CanPerformAutoMerge(guid));

    Logged.Allow("Couldn't find a plantable with id: nobody");
    // An unknown plant is logged and answered with false.
    EXPECT_FALSE(Plantables().CanPerformAutoMerge("nobody"));
}

} // namespace
} // namespace vallowyn
