/*
 * Drives the plantable service through a started game and checks the results on the plantables,
 * their generators, the balances, the merge board and the telemetry. A test that needs other
 * definitions replaces whole sheets first, and they take effect at the next Start or Restart.
 * Planting gives a plantable its generators, companion and player levels then pick the modifiers
 * and milestones that set each generator's reward, stack and payout time, and a yield turns
 * stacked runs and the inventory into rewards. Most cases set stacks or levels directly, so the
 * expected numbers follow from the sheets and not from elapsed time.
 */
#include "island/plantables/PlantableService.h"

#include "core/rewards/RewardType.h"
#include "island/IslandTest.h"
#include "island/clock/GameTimeService.h"
#include "island/generators/GeneratorService.h"
#include "merge/board/MergeService.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::Pair;

class PlantableTest : public IslandTest {
protected:
    IPlantableService& Plantables() { return Game().Plantables; }
};

TEST_F(PlantableTest, APlantableIsMadeWithItsGeneratorsItsTapsAndItsFirstMilestonesObjects) {
    Start();
    const std::string guid = Plant("P_Seed");
    const auto plantable = Plantable(guid);
    EXPECT_EQ(plantable->NodeId, "N_Test");
    EXPECT_FALSE(plantable->IsTransient);
    EXPECT_EQ(plantable->TotalPlantActivationClicksNeeded, 3);
    EXPECT_EQ(plantable->PlantActivationClicksRemaining.Value(), 3);
    // Rotation and scale are checked as ranges with both ends allowed, so the test does not depend
    // on the exact values a plantable gets.
    EXPECT_GE(plantable->Rotation, -20);
    EXPECT_LE(plantable->Rotation, 20);
    EXPECT_GE(plantable->Scale, 0.8f);
    EXPECT_LE(plantable->Scale, 1.3f);
    EXPECT_THAT(plantable->Inventory, ElementsAre(Pair("MO_Seed2", 4)));

    // The order matters: other tests pick a generator by its index, 0 for G_Seed and 1 for
    // G_Bonus.
    const auto generators = GeneratorsOf(guid);
    ASSERT_EQ(generators.size(), 2u);
    EXPECT_EQ(generators[0]->DefinitionId, "G_Seed");
    EXPECT_EQ(generators[1]->DefinitionId, "G_Bonus");
    EXPECT_EQ(Plantables().GetPlantableByGeneratorGUID(generators[1]->Guid).Response, plantable);

    // The level-0 modifiers give the rewards and the stacks.
    EXPECT_EQ(generators[0]->Reward.Id, "MO_Seed1");
    EXPECT_EQ(generators[0]->MaxStack, 5);
    EXPECT_EQ(generators[1]->Reward.Quantity, 2);
    EXPECT_EQ(generators[1]->MaxStack, 3);

    // One that is given its guid belongs to a story's map: it is found by guid, but neither indexed nor saved.
    const auto transient = Plantables().CreatePlantable("P_Coin", "N_Story", "story-1").Response;
    EXPECT_TRUE(transient->IsTransient);
    EXPECT_EQ(Plantables().GetPlantableByGUID("story-1").Response, transient);
    EXPECT_EQ(Plantables().GetPlantableByGeneratorGUID(transient->GeneratorGuids.at(0)).ErrorCode, "GUIDNotFound");
    EXPECT_EQ(Plantables().GetDataForPersistence().find("story-1"), std::string::npos);
}

TEST_F(PlantableTest, AKindThatIsMissingOrDisabledIsRefused) {
    Start();
    // With a third argument, even nullopt, the refusal names its reason. The two-argument call
    // answers "model is null" for a missing and a disabled kind alike.
    EXPECT_EQ(Plantables().CreatePlantable("P_Gone", "N_Test", std::nullopt).ErrorCode, "DefinitionNotFound");
    EXPECT_EQ(Plantables().CreatePlantable("P_Off", "N_Test", std::nullopt).ErrorCode, "DefinitionDisabled");
    EXPECT_EQ(Plantables().CreatePlantable("P_Off", "N_Test").ErrorCode, "model is null");
    EXPECT_EQ(Plantables().CreatePlantable("P_Gone", "N_Test").ErrorCode, "model is null");
    // A refusal must not leave generators behind that belong to no plantable.
    EXPECT_TRUE(Game().Generators.GetGenerators().empty());
}

TEST_F(PlantableTest, KindsAreFoundByCompanionTagsAndTiles) {
    Sheet("PlantableDefinition", R"([
        {"id": "P_Seed", "enabled": true, "companion_animal_id": "A_Owl", "tile_tag_expression": "Forest&Wet, Meadow",
         "plantable_by_player": true, "tags": "Tree"},
        {"id": "P_Coin", "enabled": true, "tile_tag_expression": "Meadow", "tags": "Bush"}])");
    Start();
    EXPECT_EQ(Plantables().GetPlantableDefinitionByCompanionAnimalId("A_Owl").Response->Id, "P_Seed");
    EXPECT_EQ(Plantables().GetPlantableDefinitionByCompanionAnimalId("").ErrorCode, "CompanionAnimalIdNotFound");
    EXPECT_EQ(Plantables().GetPlantableDefinitionsByTagExpression("Bush").Response.size(), 1u);
    // Neither row lists the tag "Plantable", yet both kinds match it, so it stands for the whole
    // sheet.
    EXPECT_EQ(Plantables().GetPlantableDefinitionsByTagExpression("Plantable").Response.size(), 2u);

    // Only what the player may plant is offered for a tile.
    const auto offered = Plantables().GetPlantableDefinitionsByTileTags({"Meadow"}).Response;
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]->Id, "P_Seed");
    // The tag check ignores plantable_by_player: P_Coin fits a meadow although it was not offered
    // for one above. In P_Seed's expression the comma separates alternatives and "&" asks for both
    // tags, so Meadow alone is enough and Forest without Wet is not.
    EXPECT_TRUE(Plantables().AreTagsValidForPlantable({"Meadow"}, "P_Coin"));
    EXPECT_FALSE(Plantables().AreTagsValidForPlantable({"Forest"}, "P_Seed"));
    EXPECT_FALSE(Plantables().AreTagsValidForPlantable({"Meadow"}, "P_Gone"));
    EXPECT_FALSE(Plantables().IsPlantableAtMaxLevel(77776));
    EXPECT_TRUE(Plantables().IsPlantableAtMaxLevel(77777));
}

TEST_F(PlantableTest, TheCompanionsLevelBringsModifiersAndCompoundsThePayoutTime) {
    Start();
    const std::string guid = Plant("P_Seed");
    // The pointer is fetched once and read after each level change, so this also checks that
    // recalculating updates the existing generator in place and does not swap in a new one.
    const auto seed = GeneratorOf(guid);
    EXPECT_EQ(Plantable(guid)->Level.Value(), 0);
    EXPECT_EQ(seed->PayoutTime, 100);

    // Milestones of 0.5 at levels 2 and 3 leave a half, then a quarter, of the time.
    Collect("A_Owl");
    EXPECT_EQ(Plantable(guid)->Level.Value(), 1);
    EXPECT_EQ(seed->PayoutTime, 100);
    LevelUp("A_Owl");
    EXPECT_EQ(seed->PayoutTime, 50);
    LevelUp("A_Owl");
    EXPECT_EQ(seed->PayoutTime, 25);
    // By level 3 the modifiers have also moved the reward from MO_Seed1 to MO_Seed2 and the stack
    // from 5 to 8.
    EXPECT_EQ(seed->Reward.Id, "MO_Seed2");
    EXPECT_EQ(seed->MaxStack, 8);
    EXPECT_EQ(Plantable(guid)->CurrentMilestone.Value().Level, 3);
}

TEST_F(PlantableTest, AMilestoneFactorMultipliesTheOwnRewardOnceAndWithoutNoise) {
    Start();
    const std::string guid = Plant("P_Coin");
    Collect("A_Fox");
    LevelUp("A_Fox");

    // 10 × 1.1 is 11, not the 11.0000002 of a float, whose ceiling would be 12.
    const auto coin = GeneratorOf(guid);
    EXPECT_EQ(coin->Reward.Quantity, 11);
    // Recalculating has to start from the generator's own 10 each time. Starting from the current
    // reward would compound the factor: 11 × 1.1 is already 12.1.
    Plantables().RecalculateAll();
    Plantables().RecalculateGenerators(guid);
    EXPECT_EQ(coin->Reward.Quantity, 11);

    // One stacked run pays the recalculated reward, 1 × 11.
    Plantables().SetPayoutAmount(guid, 1);
    Plantables().YieldPayout(guid, false);
    EXPECT_EQ(Balance("R_IdleCurrency"), 11);
}

TEST_F(PlantableTest, AKindThatFollowsThePlayerTakesItsMilestoneFromThePlayersLevelAndItsTimesFromItsOwn) {
    Sheet("PlantableDefinition", R"([{"id": "P_Town", "enabled": true, "generator_ids": "G_Coin, G_Seed",
                                       "milestone": "M_Town", "milestone_type": "PlayerLevel",
                                       "companion_animal_id": "A_Fox"}])");
    Sheet("PlantableMilestoneDefinition", R"({"M_Town": [
        {"xp": 0, "payout_multiplier": 1}, {"xp": 1, "payout_multiplier": 2, "speed_multiplier": 0.5}]})");
    Start();
    // The player has to be at level 0 while the fox goes to 2, or the two sources of a milestone
    // could not be told apart.
    ASSERT_EQ(Game().ContextualPlayer.GetPlayer()->Level.Value(), 0);
    const std::string guid = Plant("P_Town");
    Collect("A_Fox");
    LevelUp("A_Fox");
    // The payout factor follows the player's level 0, so the coin reward stays at 10 and not 20.
    // The speed factor follows the plantable's own level 2, which is past the row at 1, so 100 ×
    // 0.5 gives 50.
    EXPECT_EQ(Plantable(guid)->Level.Value(), 2);
    EXPECT_EQ(Plantable(guid)->CurrentMilestone.Value().Level, 0);
    EXPECT_EQ(GeneratorOf(guid, 0)->Reward.Quantity, 10);
    EXPECT_EQ(GeneratorOf(guid, 1)->PayoutTime, 50);
}

TEST_F(PlantableTest, TheNextMilestoneIsTheFoldUpToTheFirstRowAboveTheLevel) {
    Start();
    const auto next = Plantables().TryGetNextMilestoneItem("P_Seed", 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Level, 2);
    EXPECT_EQ(next->SpeedMultiplier, 0.5f);
    // The fold carries multipliers forward but not rewards: the objects of the first milestone do
    // not appear again in the next one.
    EXPECT_TRUE(next->MilestoneRewards.IsEmpty());
    // From level 2 the row at 3 is still ahead. At 3 and beyond no row lies above the level, and a
    // disabled kind has no next milestone at any level asked for here.
    EXPECT_TRUE(Plantables().TryGetNextMilestoneItem("P_Seed", 2));
    EXPECT_FALSE(Plantables().TryGetNextMilestoneItem("P_Seed", 3));
    EXPECT_FALSE(Plantables().TryGetNextMilestoneItem("P_Seed", 9));
    EXPECT_FALSE(Plantables().TryGetNextMilestoneItem("P_Off", 0));

    EXPECT_TRUE(Plantables().GetAllProducts("P_Off").empty());
    EXPECT_TRUE(Plantables().GetProductsAtLevel("P_Off", 1).empty());
    EXPECT_THAT(Plantables().GetApplicableGeneratorModifierByLevel("P_Seed", 3).Keys(),
                ElementsAre("G_Seed", "G_Bonus"));
    EXPECT_EQ(Plantables().GetApplicableGeneratorModifierByLevel("P_Seed", 3).Find("G_Seed")->MaxStack, 8);
}

TEST_F(PlantableTest, ProductsShowTheCurrencyOfTheFirstLevelAndTheStartOfEachChain) {
    Sheet("PlantableDefinition", R"([{"id": "P_Mix", "enabled": true, "generator_ids": "G_Coin, G_Seed",
                                      "modifier": "GM_Mix", "milestone": "M_Mix"}])");
    Sheet("GeneratorModifierDefinition", R"({"GM_Mix": [
        {"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1"},
        {"level": 3, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed2:1"}]})");
    Sheet("PlantableMilestoneDefinition", R"({"M_Mix": [
        {"xp": 1, "payout_multiplier": 1}, {"xp": 3, "payout_multiplier": 3}]})");
    Start();

    // Merge objects come before currency here, although the kind lists G_Coin first. At level 3
    // the currency is 10 × 3 = 30 for each interval of 60.
    const auto top = Plantables().GetProductsAtLevel("P_Mix", 3);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].Reward.Id, "MO_Seed2");
    EXPECT_TRUE(top[0].EnableMergeChainButton);
    EXPECT_EQ(top[1].Reward.Id, "R_IdleCurrency");
    EXPECT_EQ(top[1].Reward.Quantity, 30);
    EXPECT_EQ(top[1].PayoutInterval, 60);

    // The two modifier rows of G_Seed give one product, the first object of their chain, and the
    // currency is shown with the factor 1 of the first milestone row.
    const auto all = Plantables().GetAllProducts("P_Mix");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Reward.Id, "MO_Seed1");
    EXPECT_EQ(all[1].Reward.Quantity, 10);
}

TEST_F(PlantableTest, ALoadRepairsAPlantableThatLostAGeneratorOrWhoseKindListsMore) {
    Start();
    const std::string seed = Plant("P_Seed");
    const std::string coin = Plant("P_Coin", "N_Other");
    const std::string lost = GeneratorOf(seed, 1)->Guid;
    // Removing the generator directly, past the plantable service, leaves its guid in the
    // plantable's list. That is the broken state the load has to repair.
    Game().Generators.RemoveGeneratorByGUID(lost);

    // The plantable stays, so that its node is not left without one for good, and gets a whole new set.
    Restart();
    ASSERT_TRUE(Plantable(seed));
    const auto repaired = GeneratorsOf(seed);
    ASSERT_EQ(repaired.size(), 2u);
    EXPECT_NE(repaired[1]->Guid, lost);
    EXPECT_EQ(repaired[0]->Reward.Id, "MO_Seed1");
    EXPECT_EQ(Plantables().GetPlantableByGeneratorGUID(repaired[1]->Guid).Response, Plantable(seed));
    EXPECT_TRUE(Plantables().GetPlantableByGeneratorGUID(lost).HasError());

    // This replaces the whole sheet, so P_Coin gains a second generator and P_Seed no longer has a
    // definition.
    Sheet("PlantableDefinition", R"([{"id": "P_Coin", "enabled": true, "generator_ids": "G_Coin, G_Seed",
                                      "companion_animal_id": "A_Fox"}])");
    Restart();
    EXPECT_EQ(GeneratorsOf(coin).size(), 2u);
    // The seed tree's kind has gone: it keeps what it has, and is neither repaired nor recalculated.
    EXPECT_EQ(Game().Generators.GetGenerators().size(), 4u);
}

TEST_F(PlantableTest, RemovingAPlantableTakesItsGeneratorsWithIt) {
    Start();
    const std::string guid = Plant("P_Seed");
    // The guids are copied before the removal, so the index can still be asked about them
    // afterwards.
    const auto generators = Plantable(guid)->GeneratorGuids;
    EXPECT_TRUE(Plantables().RemovePlantableByGUID(guid).Response);
    EXPECT_TRUE(Game().Generators.GetGenerators().empty());
    EXPECT_TRUE(Plantables().GetPlantableByGeneratorGUID(generators[0]).HasError());
    EXPECT_EQ(Client.TelemetryEvents("RemovePlantable").at(0)["Id"], JsonValue("P_Seed"));
    // Removing the same guid again is an error, not a false response.
    EXPECT_EQ(Plantables().RemovePlantableByGUID(guid).ErrorCode, "GUIDNotFound");
}

// Replaces the sheets with one kind, P_Pair, whose payouts are easy to tell apart: 2 and 5 in
// different currencies, and 4 merge objects. Its tile tag, Meadow, matches the luck ability, which
// the fox gains at level 2, so a yield at level 1 stays calm.
class YieldTest : public PlantableTest {
protected:
    // Two generators of currency that stack 3 runs of 2 and 1 run of 5, and an inventory of 4 objects.
    YieldTest() {
        Sheet("GeneratorDefinition", R"([
            {"id": "G_Two", "payout_time": 10, "reward_string": "RR:G:Resource:R_MergeCurrency:2"},
            {"id": "G_Five", "payout_time": 10, "reward_string": "RR:G:Resource:R_AnimalCurrency:5"}])");
        Sheet("GeneratorModifierDefinition", R"({"GM_Pair": [
            {"level": 0, "generator_id": "G_Two", "reward": "RR:G:Resource:R_MergeCurrency:2", "max_stack": 3},
            {"level": 0, "generator_id": "G_Five", "reward": "RR:G:Resource:R_AnimalCurrency:5", "max_stack": 5}]})");
        Sheet("PlantableDefinition", R"([{"id": "P_Pair", "enabled": true, "generator_ids": "G_Two, G_Five",
                                          "modifier": "GM_Pair", "milestone": "M_Pair", "companion_animal_id": "A_Fox",
                                          "tile_tag_expression": "Meadow"}])");
        Sheet("PlantableMilestoneDefinition", R"({"M_Pair": [
            {"xp": 0, "payout_multiplier": 1, "milestone_rewards": "RR:G:MergeObject:MO_Seed1:4"}]})");
        Sheet("AnimalAbilityDefinition", R"([{"id": "AB_Luck", "ability_type": "CriticalChance",
                                              "tag_expression": "Meadow"}])");
        Sheet("AnimalAbilityModifierDefinition", R"({"AM_Fox": [
            {"level": 2, "animal_ability_id": "AB_Luck", "efficiency_formula": "1.5"}]})");
    }

    // Sets the runs directly, without a tick. G_Two is then full at 3 of 3 and holds 6, while
    // G_Five holds 5 at 1 of 5.
    std::string PlantStacked() {
        const std::string guid = Plant("P_Pair");
        GeneratorOf(guid, 0)->CompletedRuns.Set(3);
        GeneratorOf(guid, 1)->CompletedRuns.Set(1);
        return guid;
    }

    // Keeps the order of the payouts, which the callers check: generators as the kind lists them,
    // then the inventory.
    std::vector<double> Quantities(const std::vector<Reward>& rewards) {
        std::vector<double> quantities;
        for (const Reward& reward : rewards) quantities.push_back(reward.Quantity);
        return quantities;
    }
};

TEST_F(YieldTest, AYieldPaysTheInventoryOnceAndTheStacksOnceOrTwiceOnASurge) {
    Start();
    Collect("A_Fox");
    const std::string calm = PlantStacked();
    const auto paid = Plantables().YieldPayout(calm, false).Response;
    EXPECT_FALSE(paid.PayoutSurge);
    EXPECT_THAT(Quantities(paid.Payouts), ElementsAre(6, 5, 4));
    EXPECT_EQ(Balance("R_MergeCurrency"), 6);
    EXPECT_EQ(Balance("R_AnimalCurrency"), 5);
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 4);
    EXPECT_EQ(GeneratorOf(calm, 0)->CompletedRuns.Value(), 0);
    EXPECT_TRUE(Plantable(calm)->Inventory.empty());

    // At level 2 the fox's luck of 1.5 makes every yield surge.
    LevelUp("A_Fox");
    const std::string lucky = PlantStacked();
    const auto surged = Plantables().YieldPayout(lucky, false).Response;
    EXPECT_TRUE(surged.PayoutSurge);
    // The reported payouts keep their single amounts on a surge, and the doubling shows in the
    // balances: 6 becomes 12 and 5 becomes 10. The inventory is not doubled, so 4 and 4 objects
    // make 8.
    EXPECT_THAT(Quantities(surged.Payouts), ElementsAre(6, 5, 4));
    EXPECT_EQ(Balance("R_MergeCurrency"), 6 + 12);
    EXPECT_EQ(Balance("R_AnimalCurrency"), 5 + 10);
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 8);
}

TEST_F(YieldTest, WithNothingStackedOnlyTheInventoryIsPaid) {
    Start();
    Collect("A_Fox");
    const std::string guid = Plant("P_Pair");
    // A run in progress must survive a yield that has no finished run to take, so its 4 seconds
    // are still left afterwards.
    GeneratorOf(guid, 0)->RemainingTick.Set(4);
    const auto paid = Plantables().YieldPayout(guid, false).Response;
    EXPECT_THAT(Quantities(paid.Payouts), ElementsAre(4));
    EXPECT_EQ(GeneratorOf(guid, 0)->RemainingTick.Value(), 4);
    EXPECT_EQ(Balance("R_MergeCurrency"), 0);

    // A second yield has nothing at all to pay.
    EXPECT_TRUE(Plantables().YieldPayout(guid, false).Response.Payouts.empty());
}

TEST_F(YieldTest, FullYieldableAndPreviewLookAtTheUnlockedGenerators) {
    Start();
    Collect("A_Fox");
    const std::string guid = Plant("P_Pair");
    // The inventory alone does not make a plantable yieldable.
    EXPECT_FALSE(Plantables().IsYieldable(guid));
    // The last argument asks for a preview, one run of each generator whether or not it is
    // stacked. Without it only finished runs count, and there are none yet. The inventory is in
    // neither answer.
    EXPECT_THAT(Quantities(Plantables().GetPayout(guid, false, true)), ElementsAre(2, 5));
    EXPECT_TRUE(Plantables().GetPayout(guid, false, false).empty());

    GeneratorOf(guid, 0)->CompletedRuns.Set(3);
    // One stacked generator is not enough while another unlocked one is empty. Locking G_Five
    // takes it out of the count, and G_Two at 3 of 3 then makes the plantable both yieldable and
    // full.
    EXPECT_FALSE(Plantables().IsYieldable(guid));
    Game().Generators.SetLock(GeneratorOf(guid, 1)->Guid, true);
    EXPECT_TRUE(Plantables().IsYieldable(guid));
    EXPECT_TRUE(Plantables().IsFull(guid));
    // The service answers on request, whereas the flag on the model is read after a tick.
    Game().GameTime.Tick(1);
    EXPECT_TRUE(Plantable(guid)->IsFull.Value());

    // Without a stack limit a generator is never full.
    Game().Generators.SetMaxStack(GeneratorOf(guid, 0)->Guid, GeneratorModel::UnlimitedStack);
    EXPECT_FALSE(Plantables().IsFull(guid));
    EXPECT_FALSE(Plantables().IsFull("nobody"));
}

TEST_F(PlantableTest, MergeObjectsArePaidAsAutoMergeOnlyWhenAsked) {
    Start();
    const std::string guid = Plant("P_Seed");
    Collect("A_Owl");
    GeneratorOf(guid, 0)->CompletedRuns.Set(2);
    // G_Bonus has no finished run and is left out, so the 2 runs of G_Seed are the one entry.
    // Asking for a payout does not use up the runs, which is why the second call below still finds
    // them.
    const auto payouts = Plantables().GetPayout(guid, true, false);
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0].Type, RewardType::MergeObjectAutoMerge);
    EXPECT_EQ(payouts[0].Quantity, 2);
    EXPECT_EQ(Plantables().GetPayout(guid, false, false).at(0).Type, RewardType::MergeObject);
}

TEST_F(PlantableTest, TheCurrencyRateIsOneRunOfEveryRunningAutoCollectingCurrencyGenerator) {
    Start();
    Plant("P_Coin");
    Plant("P_Seed", "N_Other");
    const std::string paused = Plant("P_Coin", "N_Third");
    Collect("A_Fox");
    Game().Generators.SetPause(GeneratorOf(paused)->Guid, true);
    // One bush counts: the seed tree adds nothing and the paused bush is skipped. The argument
    // multiplies the 10 of a single run, so 6 gives 60.
    EXPECT_EQ(Plantables().GetCurrencyPayoutInSeconds(1), 10);
    EXPECT_EQ(Plantables().GetCurrencyPayoutInSeconds(6), 60);
}

} // namespace
} // namespace vallowyn
