/*
 * Drives the reward service over loot tables, boxes and pools that refer to one another, and
 * checks both what a roll gives and what reaches the player's balances. The fixture hands in its
 * sheets as JSON and then starts the game, so a test finds them loaded. Some tests ask the service
 * for a roll directly, which leaves the balances alone; others go through Grant, which pays out
 * and answers with the grants, costs and box openings. Where chance decides, a test passes the
 * roll in or repeats until a wrong rule would almost surely show.
 */
#include <algorithm>
#include <set>

#include "core/rewards/RewardType.h"
#include "economy/RewardTest.h"
#include "economy/rewards/RewardService.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using RewardErrors = IRewardService::ErrorCodes;

// Boxes, tables and pools that hold one another. The mole is disabled, so that nothing ever gives its cards.
class RewardRollsTest : public RewardTest {
protected:
    RewardRollsTest() {
        Sheet("AnimalDefinition", R"([{"id": "A_Mole", "rarity_id": "RR_Common", "animal_type": "AT_Wild",
                                       "enabled": false}])");
        // The three numbers of a row are its chance, minimum and maximum: BI_Coins gives 4 for
        // certain, BI_Never has a chance of 0, and BI_Range gives 1 to 3. BI_Late needs level 2,
        // which a new player has not reached.
        Sheet("RewardBoxItemDefinition",
              BoxItems({{"BI_Coins", "Resource", "R_IdleCurrency", 1, 4, 4},
                        {"BI_Never", "Resource", "R_Trophy", 0, 1, 1},
                        {"BI_Range", "Resource", "R_SocialKey", 1, 1, 3},
                        {"BI_Late", "Resource", "R_MergeCurrency", 1, 1, 1, R"("min_level": 2)"},
                        {"BI_Mole", "AnimalCard", "A_Mole", 1, 1, 1},
                        {"BI_BoxRow", "LootTable", "LT_Box", 1, 1, 1},
                        {"BI_TableRow", "LootTable", "LT_Table", 1, 1, 1},
                        {"BI_PoolRow", "LootTable", "LT_Pool", 1, 1, 1},
                        {"BI_Loop", "RewardBox", "RB_Loop", 1, 1, 1}}));
        // RB_Loop lists itself through BI_Loop at a chance of 1, so opening it would never end
        // without a limit.
        Sheet("RewardBoxDefinition", R"([
            {"id": "RB_Coins", "reward_box_item_ids": "BI_Coins"},
            {"id": "RB_Mixed", "reward_box_item_ids": "BI_Coins,BI_Never,BI_Range,BI_Late,BI_Mole"},
            {"id": "RB_Nest", "reward_box_item_ids": "BI_BoxRow,BI_TableRow,BI_PoolRow"},
            {"id": "RB_Loop", "reward_box_item_ids": "BI_Coins,BI_Loop"}])");
        // Where the minimum and maximum are equal the count is fixed, which lets the tests expect
        // exact balances. LT_Self has itself as its one row and so never arrives at a reward.
        Sheet("LootTableDefinition", R"({
            "LT_Weights": [{"reward_type": "Resource", "reward_id": "R_IdleCurrency", "min_count": 1, "max_count": 1,
                            "weight": 1},
                           {"reward_type": "Resource", "reward_id": "R_Trophy", "min_count": 1, "max_count": 1,
                            "weight": 3}],
            "LT_Mole": [{"reward_type": "AnimalCard", "reward_id": "A_Mole", "min_count": 1, "max_count": 1,
                         "weight": 5}],
            "LT_Box": [{"reward_type": "RewardBox", "reward_id": "RB_Coins", "min_count": 3, "max_count": 3,
                        "weight": 1}],
            "LT_Table": [{"reward_type": "LootTable", "reward_id": "LT_Trophy", "min_count": 2, "max_count": 2,
                          "weight": 1}],
            "LT_Trophy": [{"reward_type": "Resource", "reward_id": "R_Trophy", "min_count": 2, "max_count": 2,
                           "weight": 1}],
            "LT_Pool": [{"reward_type": "RewardPool", "reward_id": "RP_Ten-RW_Common-100", "min_count": 1,
                         "max_count": 1, "weight": 1}],
            "LT_Self": [{"reward_type": "LootTable", "reward_id": "LT_Self", "min_count": 1, "max_count": 1,
                         "weight": 1}]})");
        Sheet("RarityWeightTableDefinition", R"({
            "RW_Common": [{"rarity_id": "RR_Common", "weight": 1}],
            "RW_Half": [{"rarity_id": "RR_Common", "weight": 1}, {"rarity_id": "RR_Special", "weight": 1}]})");
        // The value is what one unit takes out of the budget that ends a pool's id: a budget of
        // 100 gives ten units at 10, or one at 100. RP_Gated holds a key for level 2 and a
        // disabled animal, so it has nothing for a player at level 1.
        Sheet("RewardPoolDefinition", R"({
            "RP_Ten": [{"reward_type": "Resource", "reward_id": "R_HardCurrency", "rarity_id": "RR_Common",
                        "value": 10}],
            "RP_Thirty": [{"reward_type": "Resource", "reward_id": "R_HardCurrency", "rarity_id": "RR_Common",
                           "value": 30}],
            "RP_Zero": [{"reward_type": "Resource", "reward_id": "R_HardCurrency", "rarity_id": "RR_Common",
                         "value": 0}],
            "RP_Mixed": [{"reward_type": "Resource", "reward_id": "R_IdleCurrency", "rarity_id": "RR_Common",
                          "value": 100},
                         {"reward_type": "Resource", "reward_id": "R_Trophy", "rarity_id": "RR_Special",
                          "value": 100}],
            "RP_Gated": [{"reward_type": "Resource", "reward_id": "R_SocialKey", "rarity_id": "RR_Common",
                          "value": 100, "player_conditions":
                          "{\"ConditionType\": \"PlayerLevel\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 2}"},
                         {"reward_type": "AnimalCard", "reward_id": "A_Mole", "rarity_id": "RR_Common",
                          "value": 100}]})");
        // Comes after the sheets, since the game reads its definitions when it starts.
        Start();
    }

    // The roll is passed in, so the pick can be repeated. The result is empty when no row can be
    // chosen.
    std::optional<LootTableItem> Row(const std::string& table, int roll) {
        return Game().Rewards.GetRandomFromLootTable(table, roll);
    }

    // ASSERT_TRUE returns from this helper alone, so a failed level-up ends the loop and marks the
    // test as failed, but the test's next lines still run.
    void ReachLevelTwo() {
        while (Game().ContextualPlayer.GetPlayer()->Level.Value() < 2)
            ASSERT_TRUE(Game().ContextualPlayer.ForceLevelUp());
    }

    // Counts over the whole log so far, so a second call includes what the first one counted.
    int Warnings(std::string_view text) {
        return static_cast<int>(std::ranges::count_if(
            Logged.Entries(), [&](const LogEntry& entry) { return entry.Text.find(text) != std::string::npos; }));
    }
};

TEST_F(RewardRollsTest, ALootTableRowIsChosenByWeightAmongThoseThePlayerCanUse) {
    // The weights 1 and 3 split the rolls 0 to 3: roll 0 falls to the first row, rolls 1 to 3 to
    // the second. The cases take both ends of the second span.
    const std::pair<int, const char*> rolls[] = {{0, "R_IdleCurrency"}, {1, "R_Trophy"}, {3, "R_Trophy"}};
    for (const auto& [roll, id] : rolls) EXPECT_EQ(Row("LT_Weights", roll)->RewardId, id) << roll;
    // 4 is the sum of the weights, one past the last roll that finds a row.
    EXPECT_FALSE(Row("LT_Weights", 4));
    // The table exists, but its one row gives a disabled animal, so it ends like an unknown table:
    // with no row.
    EXPECT_FALSE(Row("LT_Mole", -1));
    EXPECT_FALSE(Row("LT_Unknown", -1));

    EXPECT_EQ(Game().Rewards.GetLootTableItemsByLootTableId("LT_Weights").at("R_Trophy").Weight, 3);
    EXPECT_TRUE(Game().Rewards.GetLootTableItemsByLootTableId("LT_Unknown").empty());

    // Rolling only answers what would be given. The quantity of 2 comes from the row, and the
    // balance checked at the end of the test is still 0.
    const auto rolled = Game().Rewards.RollRewardFromLootTable(RewardString("RR:G:LootTable:LT_Trophy:1"));
    EXPECT_EQ(rolled.Response, Reward(RewardAction::Grant, RewardType::Resource, "R_Trophy", 2));
    EXPECT_TRUE(Game()
                    .Rewards.RollRewardFromLootTable(RewardString("RR:G:LootTable:LT_Mole:1"))
                    .HasError(RewardErrors::NothingToReward));
    EXPECT_EQ(Balance("R_Trophy"), 0);
}

TEST_F(RewardRollsTest, ABoxGivesEachItemByItsChanceCountAndLevels) {
    // Collects the different key counts. If 1, 2 and 3 are equally likely, 60 openings miss one of
    // them less than once in a billion runs, and a count outside the range would show as an extra
    // element.
    std::set<double> keyCounts;
    for (int opening = 0; opening < 60; ++opening) {
        std::vector<Reward> contents = Game().Rewards.GetRewardsFromRewardBox("RB_Mixed");
        // Of the five items, BI_Never fails its chance, BI_Late its level and BI_Mole its disabled
        // animal. The other two keep the order in which the box lists them.
        ASSERT_THAT(contents, SizeIs(2));
        EXPECT_EQ(contents[0], Reward(RewardAction::Grant, RewardType::Resource, "R_IdleCurrency", 4));
        EXPECT_EQ(contents[1].Id, "R_SocialKey");
        keyCounts.insert(contents[1].Quantity);
    }
    EXPECT_THAT(keyCounts, ElementsAre(1, 2, 3));
    EXPECT_THAT(Game().Rewards.GetRewardsFromRewardBox("RB_Unknown"), IsEmpty());

    ReachLevelTwo();
    // Now BI_Late passes its level as well, which makes three.
    EXPECT_THAT(Game().Rewards.GetRewardsFromRewardBox("RB_Mixed"), SizeIs(3));
}

TEST_F(RewardRollsTest, EachOpeningIsABoxResultButABoxThatIsPaidForIsNot) {
    // The amounts 1.5 and 0 together make two openings of 4 coins, hence the balance of 8.
    const auto granted = Grant("RR:G:RewardBox:RB_Coins:1.5,RR:G:RewardBox:RB_Coins:0");
    EXPECT_EQ(Balance("R_IdleCurrency"), 8);
    EXPECT_THAT(granted.Response.BoxReward.at("RB_Coins"), SizeIs(2));

    // A box as a cost takes its contents from the player: 8 - 4 leaves 4. The contents are listed
    // among the costs, though they keep the Grant action they were drawn with.
    const auto paid = Grant("RR:R:RewardBox:RB_Coins:1");
    EXPECT_EQ(Balance("R_IdleCurrency"), 4);
    EXPECT_THAT(paid.Response.Revokes,
                ElementsAre(Reward(RewardAction::Grant, RewardType::Resource, "R_IdleCurrency", 4)));
    EXPECT_TRUE(paid.Response.BoxReward.empty());
}

// A context keeps its definitions when it is loaded again, so the items of its boxes must not be added once more.
TEST_F(RewardRollsTest, ABoxPaysTheSameAfterItsContextIsLoadedAgain) {
    SwitchContext("Event");
    SwitchContext("Core");
    // Adding the items a second time would make ten here, and would pay 8 coins for the box below.
    EXPECT_THAT(Game().Rewards.GetRewardBoxDefinition("RB_Mixed")->RewardBoxItems, SizeIs(5));
    Grant("RR:G:RewardBox:RB_Coins:1");
    EXPECT_EQ(Balance("R_IdleCurrency"), 4);
}

TEST_F(RewardRollsTest, WhatATableInsideABoxRollsIsOpenedAndRolledInTurn) {
    // LT_Box leads to RB_Coins and 4 coins. LT_Table asks for LT_Trophy twice, yet the 2 trophies
    // are those of a single roll. LT_Pool spends 100 at 10 a unit, which makes 10 diamonds.
    const auto granted = Grant("RR:G:RewardBox:RB_Nest:1");
    EXPECT_EQ(Balance("R_IdleCurrency"), 4); // a box that a table gives opens once, whatever its count
    EXPECT_EQ(Balance("R_Trophy"), 2);
    EXPECT_EQ(Balance("R_HardCurrency"), 10);

    for (const Reward& reward : granted.Response.Grants) EXPECT_EQ(reward.Type, RewardType::Resource) << reward.Id;
    // One opening with three rewards: what the inner box held is counted to the outer one, and
    // RB_Coins gets no entry of its own.
    EXPECT_THAT(granted.Response.BoxReward.at("RB_Nest"), ElementsAre(SizeIs(3)));
    EXPECT_FALSE(granted.Response.BoxReward.contains("RB_Coins"));

    // Outside a box, a pool that a table gives is rolled too, and a box that it gives is shown being opened.
    const auto tables = Grant("RR:G:LootTable:LT_Pool:1,RR:G:LootTable:LT_Box:2");
    EXPECT_EQ(Balance("R_HardCurrency"), 20);
    // The table is rolled twice and opens RB_Coins each time: 4 + 2 × 4 = 12.
    EXPECT_EQ(Balance("R_IdleCurrency"), 12);
    EXPECT_THAT(tables.Response.BoxReward.at("RB_Coins"), SizeIs(2));
}

TEST_F(RewardRollsTest, RewardsThatHoldThemselvesStopAtALimit) {
    // Each level of the loop pays 4 coins. The bounds below ask for more than one level and fewer
    // than 25, so the exact limit may change without breaking this test.
    Grant("RR:G:RewardBox:RB_Loop:1");
    EXPECT_TRUE(Logged.Saw("Rewards are nested too deeply at RB_Loop"));
    EXPECT_GT(Balance("R_IdleCurrency"), 4);
    EXPECT_LT(Balance("R_IdleCurrency"), 100);

    EXPECT_TRUE(Grant("RR:G:LootTable:LT_Self:1").HasError(RewardErrors::NothingToReward));
    EXPECT_TRUE(Logged.Saw("Rewards are nested too deeply at LT_Self"));
    EXPECT_TRUE(Logged.Saw("No items were rewarded"));
}

TEST_F(RewardRollsTest, APoolsBudgetIsSharedOutByTheValueOfWhatItGives) {
    // The budget divided by the value, in whole units: 100 / 10 = 10 and 100 / 30 = 3. A value of
    // 0 gives a quantity of 0, still listed as a grant and not an error. The balance ends at 10 +
    // 3 + 0 = 13.
    const std::pair<const char*, double> pools[] = {
        {"RP_Ten-RW_Common-100", 10}, {"RP_Thirty-RW_Common-100", 3}, {"RP_Zero-RW_Common-100", 0}};
    for (const auto& [id, quantity] : pools) {
        const auto granted = Grant(std::string("RR:G:RewardPool:") + id + ":1");
        EXPECT_THAT(granted.Response.Grants,
                    ElementsAre(Reward(RewardAction::Grant, RewardType::Resource, "R_HardCurrency", quantity)))
            << id;
    }
    EXPECT_EQ(Balance("R_HardCurrency"), 13);

    Logged.Allow("No items were rewarded");
    // The id is well formed and its parts exist, so an amount of 0 is answered with
    // NothingToReward and not as an invalid reward.
    EXPECT_TRUE(Grant("RR:G:RewardPool:RP_Ten-RW_Common-100:0").HasError(RewardErrors::NothingToReward));
    // A pool that names nothing is refused before anything is rolled.
    Logged.Allow("which does not exist");
    // In turn: no budget, an unknown pool, an unknown weight table, and a budget that is no
    // number.
    for (const char* malformed :
         {"RP_Ten-RW_Common", "RP_None-RW_Common-100", "RP_Ten-RW_None-100", "RP_Ten-RW_Common-x"}) {
        const std::string reward = std::string("RR:G:RewardPool:") + malformed + ":1";
        EXPECT_TRUE(Grant(reward).HasError(RewardErrors::RewardsInvalidOrMissing)) << malformed;
        EXPECT_TRUE(Logged.Saw("The reward " + reward + " names")) << malformed;
    }
    EXPECT_EQ(Balance("R_HardCurrency"), 13);
}

TEST_F(RewardRollsTest, APoolRollsItsRarityOnceAndAnItemForEachUnit) {
    // At a value of 100 each of the three units gives one, and a single rarity turns them into one
    // grant of 3. A rarity rolled per unit would often mix both resources in one grant. With equal
    // weights, 20 grants show the same resource throughout about once in 500,000 runs.
    std::set<std::string> seen;
    for (int grant = 0; grant < 20; ++grant) {
        const auto granted = Grant("RR:G:RewardPool:RP_Mixed-RW_Half-100:3");
        ASSERT_THAT(granted.Response.Grants, SizeIs(1));
        EXPECT_EQ(granted.Response.Grants[0].Quantity, 3);
        seen.insert(granted.Response.Grants[0].Id);
    }
    EXPECT_THAT(seen, ElementsAre("R_IdleCurrency", "R_Trophy"));
    EXPECT_TRUE(Logged.Saw("Quantity is set to 3 for reward RP_Mixed-RW_Half-100"));
}

// A rarity that the pool holds nothing of is never the roll, so a box that draws from the pool gives what it has.
TEST_F(RewardRollsTest, APoolRollsOnlyTheRaritiesItCanGive) {
    // RW_Half gives half its weight to a rarity that RP_Ten lacks. If that rarity could be rolled,
    // all 20 grants would succeed about once in a million runs.
    for (int grant = 0; grant < 20; ++grant) {
        const auto granted = Grant("RR:G:RewardPool:RP_Ten-RW_Half-100:1");
        ASSERT_THAT(granted.Response.Grants, SizeIs(1)) << grant;
        EXPECT_EQ(granted.Response.Grants[0].Id, "R_HardCurrency");
    }
    EXPECT_EQ(Warnings("There were no valid reward pool items"), 0);
}

TEST_F(RewardRollsTest, APoolOffersOnlyWhatThePlayerMayHave) {
    Logged.Allow("No items were rewarded");
    Logged.Allow("There were no valid reward pool items");
    const std::string gated = "RR:G:RewardPool:RP_Gated-RW_Common-100:1";
    // Two refusals in a row log one warning, because a repeat is held back for a while.
    EXPECT_TRUE(Grant(gated).HasError(RewardErrors::NothingToReward));
    EXPECT_TRUE(Grant(gated).HasError(RewardErrors::NothingToReward));
    EXPECT_EQ(Warnings("There were no valid reward pool items for RP_Gated-RW_Common-100"), 1);
    // After these 5.1 seconds the same refusal is logged anew, which brings the count to 2.
    RunSeconds(5.1, 0.5);
    Grant(gated);
    EXPECT_EQ(Warnings("There were no valid reward pool items"), 2);

    ReachLevelTwo();
    // At level 2 the key may be given, and a budget of 100 at a value of 100 pays for one.
    Grant(gated);
    EXPECT_EQ(Balance("R_SocialKey"), 1);
}

} // namespace
} // namespace vallowyn
