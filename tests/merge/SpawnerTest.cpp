/*
 * Exercises the spawner service directly by guid, with the board joining in for one merge. The
 * fixture sets up definitions with fixed or ranged charges, and CreateSpawner() turns a definition
 * id into the guid that later calls take. Each use lowers the remaining charges by one, down to
 * the use that also returns the remains. Further tests cover the usage share that a merge carries
 * over, the list of what a spawner can release, and loading saved spawners against the
 * definitions.
 */
#include <set>
#include <string>
#include <vector>

#include "merge/BoardTest.h"
#include "merge/spawners/SpawnerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Nest1 merges into Nest2; Twig has three kinds of output, one of which is a roll that always fails.
class SpawnerTest : public BoardTest {
protected:
    SpawnerTest() {
        Sheet("MergeObjectDefinition",
              Objects(
                  R"({"id": "MO_Nest1", "becomes": "MO_Nest2", "interaction_type": "Spawner", "spawner_id": "SP_Nest1"},
                         {"id": "MO_Nest2", "interaction_type": "Spawner", "spawner_id": "SP_Nest2"})"));
        // Twig's spawn reward has four parts, of which the roll on LT_Empty yields nothing, so a
        // use returns 4 - 1 = 3 rewards. Pot has Seed2 both as remains and in its table, with
        // different counts, to show which entry is kept.
        Sheet("SpawnerDefinition", R"([
            {"id": "SP_Hive", "min_charge": 3, "max_charge": 5, "spawn_reward": "RR:G:MergeObject:MO_Seed1:1",
             "deplete_reward": "RR:G:MergeObject:MO_Seed2:3"},
            {"id": "SP_Nest1", "min_charge": 3, "max_charge": 3},
            {"id": "SP_Nest2", "min_charge": 6, "max_charge": 6},
            {"id": "SP_Twig", "min_charge": 2, "max_charge": 2, "spawn_reward":
             "RR:G:MergeObject:MO_Seed1:1,RR:G:Resource:R_Trophy:2,RR:G:LootTable:LT_Empty:1,RR:G:LootTable:LT_Seed:1",
             "deplete_reward": "RR:G:Resource:R_Trophy:9"},
            {"id": "SP_Pot", "spawn_reward": "RR:G:LootTable:LT_Seed:1", "deplete_reward": "RR:G:MergeObject:MO_Seed2:3"}])");
        Sheet("LootTableDefinition", R"({
            "LT_Empty": [],
            "LT_Seed": [{"reward_type": "MergeObject", "reward_id": "MO_Leaf1", "min_count": 1, "max_count": 1, "weight": 2},
                        {"reward_type": "MergeObject", "reward_id": "MO_Seed2", "min_count": 1, "max_count": 2, "weight": 5}]})");
    }

    SpawnerService& Spawners() { return Game().Spawners; }

    static std::vector<std::string> Ids(const std::vector<Reward>& rewards) {
        std::vector<std::string> ids;
        for (const Reward& reward : rewards) ids.push_back(reward.Id);
        return ids;
    }
};

TEST_F(SpawnerTest, ASpawnerGetsItsChargesFromItsRange) {
    Start();
    std::set<int> charges;
    // Sixty draws make a missed value very unlikely: if 3, 4 and 5 are equally likely, the chance
    // is about 3 × (2/3)^60, less than 1 in 10 billion. The set drops duplicates and sorts.
    for (int made = 0; made < 60; ++made)
        charges.insert(Spawners().GetRemainingAmount(Spawners().CreateSpawner("SP_Hive")));
    EXPECT_THAT(charges, ElementsAre(3, 4, 5));
    EXPECT_EQ(Spawners().GetRemainingAmount(Spawners().CreateSpawner("SP_Nest2")), 6);
    // An unknown or empty definition id yields an empty guid instead of a spawner.
    EXPECT_EQ(Spawners().CreateSpawner("SP_None"), "");
    EXPECT_EQ(Spawners().CreateSpawner(""), "");
    EXPECT_EQ(Spawners().GetSpawnerByGuid(Spawners().CreateSpawner("SP_Hive"))->Definition->Id, "SP_Hive");
}

// One charge a use, however much the use releases. A roll that fails releases nothing.
TEST_F(SpawnerTest, EachUseSpendsOneChargeAndTheLastOneHandsOverTheRemains) {
    Start();
    const std::string twig = Spawners().CreateSpawner("SP_Twig");
    Logged.Allow("LT_Empty");
    const SpawnerInteractionResult first = Spawners().UseSpawner(twig);
    EXPECT_TRUE(first.IsInteracted);
    EXPECT_EQ(first.RemainingAmountToUse, 1);
    ASSERT_EQ(first.RewardsFromInteraction.size(), 3);
    EXPECT_EQ(first.RewardsFromInteraction[0].Id, "MO_Seed1");
    EXPECT_EQ(first.RewardsFromInteraction[1].Quantity, 2);
    // The failed third part leaves no gap: the fourth part's roll moves up to index 2.
    EXPECT_THAT(first.RewardsFromInteraction[2].Id, testing::AnyOf("MO_Leaf1", "MO_Seed2"));

    const SpawnerInteractionResult last = Spawners().UseSpawner(twig);
    EXPECT_TRUE(last.IsInteracted);
    EXPECT_EQ(last.RemainingAmountToUse, 0);
    EXPECT_EQ(last.DepleteReward.ToText(), "RR:G:Resource:R_Trophy:9");
    EXPECT_FALSE(Spawners().CanInteract(twig));

    // Using a spent spawner is refused without rewards, so its remains are handed over once. An
    // unknown guid is refused too.
    const SpawnerInteractionResult spent = Spawners().UseSpawner(twig);
    EXPECT_FALSE(spent.IsInteracted);
    EXPECT_THAT(spent.RewardsFromInteraction, IsEmpty());
    EXPECT_TRUE(spent.DepleteReward.IsEmpty());
    EXPECT_FALSE(Spawners().UseSpawner("nobody").IsInteracted);

    // Without a spawn reward the use still counts and costs a charge: 3 - 1 = 2.
    const std::string nest = Spawners().CreateSpawner("SP_Nest1");
    const SpawnerInteractionResult empty = Spawners().UseSpawner(nest);
    EXPECT_TRUE(empty.IsInteracted);
    EXPECT_THAT(empty.RewardsFromInteraction, IsEmpty());
    EXPECT_EQ(Spawners().GetRemainingAmount(nest), 2);
}

// The result of a merge starts with the same share of its own charges used, rounded up.
TEST_F(SpawnerTest, AMergedSpawnerTakesOverItsPartsUsedShare) {
    Start();
    const std::string six = Spawners().CreateSpawner("SP_Nest2");
    const std::string ten = Spawners().CreateSpawner("SP_Hive");
    Spawners().GetSpawnerByGuid(ten)->MaxCharge = 10;
    Spawners().SetAmountUsed(six, 2);
    Spawners().SetAmountUsed(ten, 4);
    // The charges are pooled: (2 + 4) / (6 + 10) = 0.375, where averaging the two shares would
    // give about 0.367. The value is exact in binary, so the float can be compared for equality.
    EXPECT_EQ(Spawners().GetAverageUsage(six, ten), 0.375f);
    EXPECT_EQ(Spawners().GetAverageUsage(six, "nobody"), 0);

    struct Case {
        int Charges;
        float Usage;
        int Used;
    };
    // A sixth of six is one, although a float's sixth is a little more.
    const Case cases[] = {{8, 0.375f, 3}, {7, 0.375f, 3}, {6, 1.0f / 6, 1}, {6, 0, 0}};
    for (const Case& test : cases) {
        const std::string guid = Spawners().CreateSpawner("SP_Nest2");
        Spawners().GetSpawnerByGuid(guid)->MaxCharge = test.Charges;
        // A float is a share of the maximum, whereas the whole numbers above set the count itself:
        // 7 × 0.375 = 2.625 becomes 3.
        Spawners().SetAmountUsed(guid, test.Usage);
        EXPECT_EQ(Spawners().GetSpawnerByGuid(guid)->AmountUsed.Value(), test.Used)
            << test.Charges << " × " << test.Usage;
    }

    // Through a merge: one charge of three used, and none of three, makes one of six.
    const MergeObjectPtr used = Put("MO_Nest1", {0, 0});
    Put("MO_Nest1", {1, 0});
    Spawners().UseSpawner(used->SpawnerGuid);
    const auto merged = Board().MergeObjects({0, 0}, {1, 0}, 0);
    ASSERT_FALSE(merged.HasError());
    // The pooled usage is 1 / (3 + 3), a sixth of the result's six charges, so 6 - 1 = 5 remain.
    EXPECT_EQ(Spawners().GetRemainingAmount(merged.Response->SpawnerGuid), 5);
    EXPECT_EQ(Spawners().GetSpawnerByGuid(used->SpawnerGuid), nullptr);
}

TEST_F(SpawnerTest, WhatASpawnerCanReleaseListsItsRemainsFirst) {
    Start();
    // The remains claim the Seed2 key first, so the table's row for it, with weight 5 and counts 1
    // to 2, does not replace them.
    const auto items = Spawners().GetPossibleLootTableItemsBySpawner("SP_Pot");
    EXPECT_THAT(items.Keys(), ElementsAre("MO_Seed2", "MO_Leaf1"));
    const LootTableItem& remains = *items.Find("MO_Seed2");
    EXPECT_EQ(remains.Weight, 1);
    EXPECT_EQ(remains.MinCount, 3);
    EXPECT_EQ(remains.MaxCount, 3);
    // The four-part spawn reward adds no further ids, not even those of LT_Seed.
    EXPECT_THAT(Spawners().GetPossibleLootTableItemsBySpawner("SP_Twig").Keys(), ElementsAre("R_Trophy"));
    EXPECT_THAT(Spawners().GetPossibleLootTableItemsBySpawner("SP_None").Keys(), IsEmpty());
    EXPECT_TRUE(Logged.Saw("Spawner ID: SP_None is missing definition data, and will break if used in game"));
}

TEST_F(SpawnerTest, ASavedSpawnerOfAKindThatIsGoneIsDroppedWithAWord) {
    Start();
    // The saved g1 has no amountUsed, which loads as zero and is left out again on saving.
    Await(Spawners().LoadUserData(R"({"g1": {"Guid": "g1", "DefinitionId": "SP_Nest1", "maxCharge": 3},
                                     "g2": {"Guid": "g2", "DefinitionId": "SP_Gone", "amountUsed": 1}})"));
    EXPECT_TRUE(
        Logged.Saw("Invalid spawner Guid: g2, Referencing the DefinitionId: SP_Gone but not found in static data"));
    EXPECT_EQ(Spawners().GetDataForPersistence(), R"({"g1":{"Guid":"g1","DefinitionId":"SP_Nest1","maxCharge":3}})");
    EXPECT_EQ(Spawners().GetSpawnerByGuid("g1")->AmountUsed.Value(), 0);
    EXPECT_EQ(Spawners().GetSpawnerByGuid("g2"), nullptr);
    // A record without a DefinitionId fails the whole load, unlike one whose definition no longer
    // exists.
    EXPECT_ANY_THROW(Await(Spawners().LoadUserData(R"({"g3": {"Guid": "g3"}})")));
}

} // namespace
} // namespace vallowyn
