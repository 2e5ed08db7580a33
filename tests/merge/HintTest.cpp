/*
 * Checks the two ways in which the board points a player at a pair to merge, and the orderings of
 * objects by chain, rarity and sheet. GetHintCoordinates picks a pair of any id and answers
 * coordinates, while GetCellIndexesForMatchingPairByID is given the id and answers cell indexes.
 * Their rules differ: the hint passes over clones but accepts a partner on a locked cell, and the
 * tutorial's pair does the reverse. The hint follows the order of the board's list, so the order
 * of the Put calls in a test matters.
 */
#include <array>
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/rewards/RewardType.h"
#include "merge/BoardTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class HintTest : public BoardTest {
protected:
    // What the board screen asks for, or the hint's error.
    std::string Hint(bool excludeOverflow = false, bool excludeTaskMergeObjects = false) {
        // An error's code is its text, so a test compares a refusal and a pair in the same way. A
        // pair reads as the object to begin with, then its partner.
        const auto hint = Board().GetHintCoordinates(MergeType::Personal, 0, excludeOverflow, excludeTaskMergeObjects);
        return hint.HasError() ? hint.ErrorCode : hint.Response[0].ToString() + " " + hint.Response[1].ToString();
    }
};

TEST_F(HintTest, TheOverflowHeadPairsWithAnEqualObject) {
    Start();
    EXPECT_EQ(Hint(), "not enough items to perform a hint");
    Put("MO_Seed1", {1, 1});
    EXPECT_EQ(Hint(), "not enough items to perform a hint");
    Board().AddToFirstOverflowStack("MO_Seed1", RewardContext::None);
    // The head of the overflow stack stands on no cell, and (-1, -1) marks it. A caller must not
    // look that up as a cell.
    EXPECT_EQ(Hint(), "(1, 1) (-1, -1)");
    // Without the overflow the seed has no partner. The answer is "no hint" and not the earlier
    // error, although only one object stands on the board.
    EXPECT_EQ(Hint(/*excludeOverflow=*/true), "no hint");
    EXPECT_TRUE(Board()
                    .GetHintCoordinates(MergeType::Personal, 1, false, false)
                    .HasError(IMergeService::ErrorCodes::GridIndexOutOfBounds));
    EXPECT_EQ(Board().GetHintTimeConfiguration(), 5);
}

// Only the partner must be movable; the first of the pair may be a layout's object on an opened cell.
TEST_F(HintTest, TheFirstFittingObjectOfTheBoardsListPairsWithTheFirstMovableEqualOne) {
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [{"x": 0, "y": 0, "merge_object_id": "MO_Seed1"}]})");
    Start();
    Put("MO_Seed1", {2, 2});
    Put("MO_Seed1", {1, 1});
    // (2, 2) was put before (1, 1) and so comes earlier in the list; that (1, 1) is nearer to (0,
    // 0) counts for nothing.
    EXPECT_EQ(Hint(), "(0, 0) (2, 2)");

    // Moved to the end of the list, the layout's object is only a partner, and cannot be one.
    Board().SellMergeObject({1, 1}, 0);
    // The list now starts with (2, 2), whose only equal cannot be moved. Begun from the layout's
    // object, the same two would make a pair as above, but the hint does not turn them round.
    Board().MoveMergeObject({0, 0}, {0, 1}, 0);
    EXPECT_EQ(Hint(), "no hint");
}

TEST_F(HintTest, TopsOfChainsLockedCellsAndClonesNeverBeginAPair) {
    AlwaysClone();
    Permit({"MergeClone"});
    Sheet("MergeGridCellDefinition",
          std::string(R"({"MG_Home": [{"x": 0, "y": 2, "player_condition": ")") + LevelTwo + R"("}]})");
    Start();
    // Seed4 is the end of its chain, so two of them have nothing to merge into.
    Put("MO_Seed4", {0, 0});
    Put("MO_Seed4", {1, 0});
    Put("MO_Leaf1", {0, 2});
    EXPECT_EQ(Hint(), "no hint");
    // The partner may stand on a locked cell.
    Put("MO_Leaf1", {2, 2});
    // The leaf on the locked cell was put first, yet the pair begins with the other one.
    EXPECT_EQ(Hint(), "(2, 2) (0, 2)");

    // This leaves the locked leaf without a partner, so that only the Seed2 and its clone could
    // still give a hint.
    Board().SellMergeObject({2, 2}, 0);
    Put("MO_Seed1", {1, 1});
    Put("MO_Seed1", {2, 1});
    Board().MergeObjects({1, 1}, {2, 1}, 0); // Seed2 and its clone, which cannot merge
    ASSERT_EQ(Board().GetMergeObjectModelsByDefinitionId("MO_Seed2").size(), 2);
    EXPECT_EQ(Hint(), "no hint");
    // The tutorial's pair takes the first two of an id as they are, a clone included.
    const auto pair = Board().GetCellIndexesForMatchingPairByID("MO_Seed2");
    ASSERT_FALSE(pair.HasError());
    // The merge leaves Seed2 on (2, 1), which is 1 * 3 + 2 = 5. The free cells (2, 0), (1, 1) and
    // (2, 2) are equally near to it, and the first in cell order takes the clone: (2, 0), index 2.
    EXPECT_EQ(pair.Response, (std::array{2, 5}));
}

TEST_F(HintTest, ObjectsThatATaskNeedsAreLeftOutUnlessAskedFor) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    // The task asks for 3 seeds and the board has 2, so merging them would use up what the task
    // still needs. Passing true makes the hint disregard the task.
    EXPECT_EQ(Hint(), "no hint");
    EXPECT_EQ(Hint(false, /*excludeTaskMergeObjects=*/true), "(0, 0) (1, 0)");
}

TEST_F(HintTest, TheTutorialsPairBeginsWithAMovableObject) {
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [{"x": 2, "y": 2, "merge_object_id": "MO_Leaf1"}]})");
    Start();
    EXPECT_TRUE(Board().GetCellIndexesForMatchingPairByID("MO_Leaf1").HasError());
    // An id that is absent and an id that stands alone give different errors.
    EXPECT_EQ(Board().GetCellIndexesForMatchingPairByID("MO_Seed1").ErrorCode, "merge object doesn't exist in grid");
    EXPECT_EQ(Board().GetCellIndexesForMatchingPairByID("MO_Leaf1").ErrorCode,
              "merge object doesn't have match in grid");
    Put("MO_Leaf1", {1, 0});
    // The layout's leaf on (2, 2), index 2 * 3 + 2 = 8, was there first but cannot be dragged. The
    // pair therefore starts at (1, 0), index 1.
    EXPECT_EQ(Board().GetCellIndexesForMatchingPairByID("MO_Leaf1").Response, (std::array{1, 8}));
}

// Leaves asleep in the locked bottom row can be neither dragged nor dropped on, so the hand never points at them.
TEST_F(HintTest, TheTutorialsHandLeavesOutPiecesOnLockedCells) {
    // The text stops after "x": so that each use adds its own column and the closing brace. This
    // gives the locked cells (0, 2) and (1, 2).
    const std::string lockedLeaf =
        std::string(R"({"merge_object_id": "MO_Leaf1", "player_condition": ")") + LevelTwo + R"(", "y": 2, "x": )";
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [)" + lockedLeaf + "0}, " + lockedLeaf + "1}]}");
    Start();
    const auto pair = [this] {
        const auto found = Board().GetCellIndexesForMatchingPairByID("MO_Leaf1");
        return found.HasError() ? found.ErrorCode
                                : std::to_string(found.Response[0]) + " " + std::to_string(found.Response[1]);
    };
    EXPECT_EQ(pair(), "merge object doesn't have match in grid");
    Put("MO_Leaf1", {1, 0});
    // One free leaf and two locked ones are still no match, whereas GetHintCoordinates would
    // accept a locked partner.
    EXPECT_EQ(pair(), "merge object doesn't have match in grid");
    Put("MO_Leaf1", {2, 0});
    EXPECT_EQ(pair(), "1 2");
}

TEST_F(HintTest, OrderingsByChainRarityAndSheet) {
    Sheet("RarityDefinition", R"([{"id": "RR_Common"}, {"id": "RR_Special"}])");
    Start();
    const auto ids = [](const MergeObjectDefinitions& definitions) {
        std::vector<std::string> found;
        for (const auto& definition : definitions) found.push_back(definition->Id);
        return found;
    };
    // Each chain among the ids gives its highest one that was passed in: Seed3 for the seeds, and
    // Leaf1 although Leaf2 exists above it.
    EXPECT_THAT(ids(Board().GetHighestMergeObjectsInChains({"MO_Seed2", "MO_Leaf1", "MO_Seed3", "MO_Seed1"})),
                ElementsAre("MO_Seed3", "MO_Leaf1"));
    const auto common = ids(Board().SortByRarity({"MO_Seed3", "MO_Seed1", "MO_Seed2"}, false));
    // Seed3 is the special one. Only its place is checked, which leaves the order of Seed1 and
    // Seed2 open.
    EXPECT_EQ(common.back(), "MO_Seed3");
    EXPECT_EQ(ids(Board().SortByRarity({"MO_Seed1", "MO_Seed3"}, true)).front(), "MO_Seed3");

    const Reward seed{RewardAction::Grant, RewardType::MergeObject, "MO_Seed1", 1};
    const Reward leaf{RewardAction::Grant, RewardType::MergeObject, "MO_Leaf1", 1};
    EXPECT_LT(Board().MergeItemRewardIndexComparison(seed, leaf), 0);
    EXPECT_GT(Board().MergeItemRewardIndexComparison(leaf, seed), 0);
    EXPECT_EQ(Board().MergeItemRewardIndexComparison(leaf, leaf), 0);
}

} // namespace
} // namespace vallowyn
