/*
 * Runs the upgrade service against a handful of sheet rows and checks creating, levelling, saving
 * and looking up upgrades through its public calls. The constructor writes the sheets, SetUp
 * starts the game on them and grants currency, and the tests then address an upgrade by the guid
 * that creation returned. Balances, levels and products expected below are all worked out from
 * those rows, so changing a cost or a boost value there changes the numbers in several tests.
 */
#include "island/upgrades/UpgradeService.h"

#include "island/IslandTest.h"

namespace vallowyn {
namespace {

using UpgradeErrors = IUpgradeService::ErrorCodes;

// An upgrade of three levels for the seed tree, whose levels cost merge currency.
class UpgradeTest : public IslandTest {
protected:
    UpgradeTest() {
        // Two rows exist to be refused: U_Broken names a chain and U_Boostless a boost that the
        // sheets below do not define. U_Boostless also shares P_Seed with U_Seed and stands after
        // it, so lookups by plantable must settle on the earlier row.
        Sheet("UpgradeDefinition", R"([
            {"id": "U_Seed", "upgrade_chain": "UC_Seed", "plantable_id": "P_Seed", "boost_id": "B_Up"},
            {"id": "U_Broken", "upgrade_chain": "UC_None", "plantable_id": "P_Coin", "boost_id": "B_Up"},
            {"id": "U_Boostless", "upgrade_chain": "UC_Seed", "plantable_id": "P_Seed", "boost_id": "B_None"}])");
        // A level is an index into this list. Creating pays for index 0 and each level-up pays for
        // the next index, so the costs in currency are 1 and then 2. L2 asks for a merge object,
        // which the fixture does not grant.
        Sheet("UpgradeChainDefinition", R"({"UC_Seed": [
            {"name": "L0", "cost": "RR:R:Resource:R_MergeCurrency:1", "boost_value": 0.5,
             "generator_reward_modifier": "RR:G:MergeObject:MO_Seed1:1,RR:G:MergeObject:MO_Seed2:3"},
            {"name": "L1", "cost": "RR:R:Resource:R_MergeCurrency:2", "boost_value": 1.1},
            {"name": "L2", "cost": "RR:R:MergeObject:MO_Seed2:1", "boost_value": 2}]})");
        Sheet("BoostDefinition", R"([{"id": "B_Up", "group": "U", "type": "PayoutMultiplier",
                                      "generator_tag_expression": "G_Coin"}])");
    }

    void SetUp() override {
        // The grant goes into the running game, so the start has to come first.
        Start();
        Grant("RR:G:Resource:R_MergeCurrency:10");
    }

    IUpgradeService& Upgrades() { return Game().Upgrades; }
    // Reads through the response without looking for an error, so the guid must belong to an
    // existing upgrade.
    int Progress(const std::string& guid) { return Upgrades().GetUpgrade(guid).Response->CurrentProgress.Value(); }
};

TEST_F(UpgradeTest, AnUpgradeClimbsItsChainPayingForEachLevel) {
    const std::string guid = Upgrades().CreateUpgrade("U_Seed").Response;
    EXPECT_EQ(Progress(guid), 0);
    // Creation itself charges L0's cost: 10 - 1 = 9. The level-up below charges L1's: 9 - 2 = 7.
    EXPECT_EQ(Balance("R_MergeCurrency"), 9);
    EXPECT_TRUE(Upgrades().HasNextLevel(guid));

    EXPECT_TRUE(Upgrades().LevelUpUpgrade(guid).Response);
    EXPECT_EQ(Balance("R_MergeCurrency"), 7);
    EXPECT_EQ(Upgrades().GetBoost(guid)->BoostValue, 1.1f);

    // The last level's cost cannot be paid; the level is reached all the same.
    Logged.Allow("Unable to perform required revokes");
    EXPECT_TRUE(Upgrades().LevelUpUpgrade(guid).Response);
    EXPECT_EQ(Progress(guid), 2);
    EXPECT_FALSE(Upgrades().HasNextLevel(guid));
    // Progress 2 is the last index of a chain of three, so a further level-up is an error and
    // leaves the progress alone.
    EXPECT_TRUE(Upgrades().LevelUpUpgrade(guid).HasError(UpgradeErrors::NextChainNotFound));
    EXPECT_EQ(Progress(guid), 2);
    EXPECT_FALSE(Upgrades().GetNextAvailableUpgrade("P_Seed", guid));
}

TEST_F(UpgradeTest, CreatingIsRefusedWithoutADefinitionAChainOrABoost) {
    EXPECT_TRUE(Upgrades().CreateUpgrade("U_Gone").HasError(UpgradeErrors::DefinitionNotFound));
    EXPECT_TRUE(Upgrades().CreateUpgrade("U_Broken").HasError(UpgradeErrors::NextChainNotFound));
    // The chain of this one is found; it is the missing boost B_None that stops it.
    EXPECT_EQ(Upgrades().CreateUpgrade("U_Boostless").ErrorCode, "DefinitionNotFound");
    EXPECT_TRUE(Upgrades().CreateUpgradeByPlantableId("P_Off").HasError(UpgradeErrors::ApplicableUpgradeNotFound));
    // A refused creation must leave no trace: nothing to save and no currency spent.
    EXPECT_EQ(Upgrades().GetDataForPersistence(), "[]");
    EXPECT_EQ(Balance("R_MergeCurrency"), 10);

    const std::string guid = Upgrades().CreateUpgradeByPlantableId("P_Seed").Response;
    EXPECT_EQ(Upgrades().GetUpgrade(guid).Response->DefinitionId, "U_Seed");
    EXPECT_TRUE(Upgrades().RemoveUpgrade(guid).Response);
    // Removing is not repeatable: the second call reports the guid as unknown instead of
    // succeeding quietly.
    EXPECT_TRUE(Upgrades().RemoveUpgrade(guid).HasError(UpgradeErrors::GUIDNotFound));
    EXPECT_TRUE(Upgrades().LevelUpUpgrade(guid).HasError(UpgradeErrors::GUIDNotFound));
}

TEST_F(UpgradeTest, AnUpgradeAtItsFirstLevelIsSavedWithoutItsProgress) {
    const std::string first = Upgrades().CreateUpgrade("U_Seed").Response;
    const std::string second = Upgrades().CreateUpgrade("U_Seed").Response;
    Upgrades().LevelUpUpgrade(second);
    // The comparison is on the exact text, so key names, their casing and the order of creation
    // are all part of the save format. Progress 0 is left out, and loading has to read its absence
    // as 0.
    EXPECT_EQ(Upgrades().GetDataForPersistence(), R"([{"Guid":")" + first + R"(","DefinitionId":"U_Seed"},{"Guid":")" +
                                                      second + R"(","DefinitionId":"U_Seed","currentProgress":1}])");

    Restart();
    EXPECT_EQ(Progress(first), 0);
    EXPECT_EQ(Progress(second), 1);
    // The save holds only the definition's id, so the definition itself has to be found again in
    // the sheets on loading.
    EXPECT_EQ(Upgrades().GetUpgrade(second).Response->Definition->Id, "U_Seed");
}

TEST_F(UpgradeTest, LookupsAnswerTheFirstDefinitionOfAPlantableAndTheFirstLevelThatCostsAnObject) {
    EXPECT_TRUE(Upgrades().HasUpgrade("P_Seed"));
    EXPECT_FALSE(Upgrades().HasUpgrade("P_Off"));
    EXPECT_EQ(Upgrades().GetDefinitionByPlantableId("P_Seed")->Id, "U_Seed");
    // An empty guid stands for a plantable that has no upgrade yet, so the answer is the chain's
    // first level.
    EXPECT_EQ(Upgrades().GetNextAvailableUpgrade("P_Seed", "")->Name, "L0");

    // The search looks at costs, not at rewards. MO_Seed2 is also in L0's reward modifier, yet the
    // match is L2, which costs it; MO_Seed1 occurs only as a reward and finds nothing.
    const auto needing = Upgrades().GetDefinitionByRequiredMergeObject("MO_Seed2");
    ASSERT_TRUE(needing);
    EXPECT_EQ(needing->first->Id, "U_Seed");
    EXPECT_EQ(needing->second.Name, "L2");
    EXPECT_FALSE(Upgrades().GetDefinitionByRequiredMergeObject("MO_Seed1"));
    EXPECT_EQ(Upgrades().TryGetChainItemAt("UC_Seed", 1)->Name, "L1");
    EXPECT_FALSE(Upgrades().TryGetChainItemAt("UC_Seed", 3));

    Logged.Allow("Upgrade chain Id is empty or invalid.");
    EXPECT_FALSE(Upgrades().GetNextAvailableUpgrade("P_Off", ""));
    EXPECT_TRUE(Logged.Saw("Upgrade chain Id is empty or invalid."));
    EXPECT_FALSE(Upgrades().GetNextAvailableUpgrade("P_Coin", ""));
}

TEST_F(UpgradeTest, ALevelShowsWhatTheBoostedGeneratorsAndTheAddedYieldsProduce) {
    const std::string guid = Upgrades().CreateUpgrade("U_Seed").Response;
    const auto items = Upgrades().GetLootTableItems(guid).Response;
    ASSERT_EQ(items.size(), 2u);
    // The quantity in the reward modifier becomes the weight: MO_Seed2:3 gives 3.
    EXPECT_EQ(items[1].Weight, 3);

    const std::string coin = Plant("P_Coin");
    const std::string seed = Plant("P_Seed", "N_Other");
    std::vector<std::string> generators = Plantable(seed)->GeneratorGuids;
    generators.push_back(GeneratorOf(coin)->Guid);
    const auto products = Upgrades().GetProductsByPlantableId("P_Seed", 1, generators).Response;

    // Only the coin bush's generator is a target of the boost: 1 × 1.1, free of the noise of floats.
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].Reward.Id, "R_IdleCurrency");
    // The literal is a double: a float 1.1 merely widened would be about 1.10000002 and fail this
    // exact comparison.
    EXPECT_EQ(products[0].Reward.Quantity, 1.1);
    EXPECT_EQ(products[0].PayoutInterval, 60);

    // Level 0 carries the reward modifier that level 1 lacks, so the list grows from one entry to
    // two.
    const auto withYields = Upgrades().GetProductsByPlantableId("P_Seed", 0, generators).Response;
    ASSERT_EQ(withYields.size(), 2u);
    EXPECT_EQ(withYields[1].Reward.Id, "MO_Seed2");
    EXPECT_TRUE(withYields[1].EnableMergeChainButton);

    // The plantable and the level are checked even when there are no generators to work on.
    EXPECT_TRUE(Upgrades().GetProductsByPlantableId("P_Off", 0, {}).HasError(UpgradeErrors::ApplicableUpgradeNotFound));
    EXPECT_TRUE(Upgrades().GetProductsByPlantableId("P_Seed", 5, {}).HasError(UpgradeErrors::NextChainNotFound));
    EXPECT_EQ(Upgrades().GetProductsByPlantableId("P_Seed", 0, {"nobody"}).ErrorCode, "DefinitionNotFound");
}

} // namespace
} // namespace vallowyn
