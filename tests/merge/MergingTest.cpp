/*
 * Runs merges, splits, level raises, chain lookups and auto-merged grants through the board
 * service and checks each answer together with its side effects. Sheets are set before Start(),
 * then objects are put on cells, then the operation runs. Picture() shows the board, while Changes
 * and Signals record what was announced and are cleared after the setup. Rewards are read as a
 * balance that adds up within a test, so the loops that merge compare differences.
 */
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/rewards/RewardType.h"
#include "merge/BoardTest.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using MergeErrors = IMergeService::ErrorCodes;

class MergingTest : public BoardTest {
protected:
    // Merge rewards in these tests are paid in this one resource, so its balance tells whether a
    // merge was rewarded and by how much.
    double Trophies() { return Balance("R_Trophy"); }
};

TEST_F(MergingTest, TwoEqualObjectsBecomeTheNextOnTheTargetCellAndTheFirstMergeToALevelIsRewarded) {
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {2, 1});
    // Emptied after the setup, so that the exact list checked below holds only what the merge did.
    Changes.clear();
    Signals.clear();

    const auto merged = Board().MergeObjects({0, 0}, {2, 1}, 0);
    ASSERT_FALSE(merged.HasError()) << merged.ErrorCode;
    EXPECT_EQ(merged.Response->DefinitionId, "MO_Seed2");
    EXPECT_EQ(merged.Response->HighestLevelAchieved, 2);
    // Rows follow y, columns follow x, and the MO_ prefix is dropped: cell {2, 1} is the third
    // entry of the second row.
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . Seed2", ". . ."));
    EXPECT_THAT(Changes, ElementsAre("Removed MO_Seed1", "Removed MO_Seed1", "Created MO_Seed2"));
    EXPECT_EQ(Signals.front(), (std::vector<std::string>{"MO_Seed2", "MergeObjectMerged"}));
    EXPECT_EQ(Trophies(), 1);
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Seed1"), 0);
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Seed2"), 1);
}

// Only a level that none of its parents has reached earns the dragged object's reward.
TEST_F(MergingTest, AMergeIsRewardedOnlyAboveThePartsHighestLevel) {
    struct Case {
        const char* Id;
        int ParentsHighest;
        int ResultHighest;
        double Trophies;
    };
    // The result keeps the larger of its own level and the levels its parts have reached, and pays
    // only if its own is larger. Two Seed2, one of which has reached 3, give a Seed3 that stays at
    // 3 and pays 0. Two Seed3, the better at 3, give level 4 and pay 3.
    const Case cases[] = {{"MO_Seed2", 3, 3, 0}, {"MO_Seed3", 3, 4, 3}, {"MO_Seed1", 1, 2, 1}, {"MO_Seed1", 0, 2, 1}};
    Start();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Id + std::to_string(test.ParentsHighest));
        // The cases share one game, so each counts from the balance it finds, which also leaves
        // out anything the previous case's sale paid.
        const double before = Trophies();
        Put(test.Id, {0, 0})->HighestLevelAchieved = test.ParentsHighest;
        Put(test.Id, {1, 0})->HighestLevelAchieved = 1;
        const auto merged = Board().MergeObjects({0, 0}, {1, 0}, 0);
        ASSERT_FALSE(merged.HasError()) << merged.ErrorCode;
        EXPECT_EQ(merged.Response->HighestLevelAchieved, test.ResultHighest);
        EXPECT_EQ(Trophies() - before, test.Trophies);
        // The merge has emptied {0, 0}; selling the result frees {1, 0} too, so the next case can
        // use the same two cells.
        Board().SellMergeObject({1, 0}, 0);
    }
}

TEST_F(MergingTest, ARefusedMergeChangesNothing) {
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Put("MO_Seed4", {0, 1});
    Put("MO_Seed4", {1, 1});
    Put("MO_Leaf1", {2, 1});
    const auto before = Picture();
    const std::string saved = Board().GetDataForPersistence();

    struct Case {
        GridCoordinates From;
        GridCoordinates To;
        int Grid;
        MergeErrors Error;
    };
    // Coordinates run from 0 to 2 here, so 3 and -1 lie just outside. The bad or empty cell is
    // once the source and once the target, because both ends have to be checked.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 1, MergeErrors::GridIndexOutOfBounds},
        {{0, 0}, {1, 0}, -1, MergeErrors::GridIndexOutOfBounds},
        {{3, 0}, {1, 0}, 0, MergeErrors::GridCoordinateOutOfBounds},
        {{0, 0}, {0, -1}, 0, MergeErrors::GridCoordinateOutOfBounds},
        {{0, 0}, {0, 0}, 0, MergeErrors::MergeSameCell},
        {{2, 0}, {1, 0}, 0, MergeErrors::GridCellEmpty},
        {{0, 0}, {2, 2}, 0, MergeErrors::GridCellEmpty},
        {{0, 1}, {1, 1}, 0, MergeErrors::IncompatibleMergeTargets},
        {{0, 0}, {2, 1}, 0, MergeErrors::IncompatibleMergeTargets}, // different chains
        {{0, 1}, {0, 0}, 0, MergeErrors::IncompatibleMergeTargets}, // the same chain, but not the same level
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(Board().MergeObjects(test.From, test.To, test.Grid).HasError(test.Error))
            << test.From.ToString() << " onto " << test.To.ToString() << " expected " << EnumName(test.Error);
    }
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Board().GetDataForPersistence(), saved);
    EXPECT_EQ(Trophies(), 0);
}

// A wildcard merges with anything that has somewhere to go, and the dragged object decides what comes out.
TEST_F(MergingTest, AWildcardBecomesTheDraggedObjectsNextLevel) {
    struct Case {
        const char* Dragged;
        const char* Target;
        const char* Result;
        double Trophies;
    };
    // Seed4 has no next level, so dragged onto a wildcard it becomes the wildcard's next level,
    // Wild2, but pays its own 4 and not the 100 of a dragged wildcard. Seed1 has a next level and
    // becomes Seed2.
    const Case cases[] = {{"MO_Wild", "MO_Seed4", "MO_Wild2", 100},
                          {"MO_Seed4", "MO_Wild", "MO_Wild2", 4},
                          {"MO_Seed1", "MO_Wild", "MO_Seed2", 1},
                          {"MO_Wild", "MO_Leaf1", "MO_Wild2", 100}};
    Start();
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.Dragged) + " onto " + test.Target);
        const double before = Trophies();
        Put(test.Dragged, {0, 0});
        Put(test.Target, {1, 0});
        const auto merged = Board().MergeObjects({0, 0}, {1, 0}, 0);
        ASSERT_FALSE(merged.HasError()) << merged.ErrorCode;
        EXPECT_EQ(merged.Response->DefinitionId, test.Result);
        EXPECT_EQ(Trophies() - before, test.Trophies);
        Board().SellMergeObject({1, 0}, 0);
    }
    Put("MO_Wild2", {0, 0});
    Put("MO_Wild2", {1, 0});
    EXPECT_TRUE(Board().MergeObjects({0, 0}, {1, 0}, 0).HasError(MergeErrors::IncompatibleMergeTargets));
}

TEST_F(MergingTest, AMergeOfAnObjectThatATaskNeedsIsReportedAndGoesOn) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    ASSERT_TRUE(Game().TaskChains.IsNeededInActiveTask(RewardType::MergeObject, "MO_Seed1"));
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Signals.clear();

    EXPECT_FALSE(Board().MergeObjects({0, 0}, {1, 0}, 0).HasError());
    // The warning comes ahead of other signals and names the part that the task wants, not the
    // Seed2 that results.
    EXPECT_EQ(Signals.front(), (std::vector<std::string>{"MO_Seed1", "PlayerTriedToMergeRequiredTaskItem"}));
    EXPECT_THAT(Picture(), ElementsAre(". Seed2 .", ". . .", ". . ."));
}

// Both halves remember the highest level of what was split, so merging them again earns nothing twice.
TEST_F(MergingTest, ASplitGivesTwoOfTheLevelBelowThatRememberTheHighestLevel) {
    Start();
    Grant("RR:G:Resource:R_MergeCurrency:10");
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Board().MergeObjects({0, 0}, {1, 0}, 0);
    // Once the other cells are filled and {2, 2} is sold, there is a single free cell, so it is
    // certain where the second half lands.
    Fill("MO_Pill");
    Board().SellMergeObject({2, 2}, 0);
    ASSERT_EQ(Trophies(), 1);
    Signals.clear();

    const auto split = Board().SplitMergeObject({1, 0}, 0, AdjacentType::AnyOpenSpace);
    ASSERT_FALSE(split.HasError()) << split.ErrorCode;
    EXPECT_TRUE(split.Response.SuccessfulAction);
    EXPECT_THAT(split.Response.Flags, ElementsAre(GridActionFlags::Split));
    // One half stays on the split cell and needs no flight, so only the other is listed.
    ASSERT_EQ(split.Response.MergeObjectTranspositions.size(), 1);
    const MergeObjectTransposition& flight = split.Response.MergeObjectTranspositions[0];
    EXPECT_EQ(flight.IconPath, "seed");
    EXPECT_EQ(flight.From, (GridCoordinates{1, 0}));
    EXPECT_EQ(flight.To, (GridCoordinates{2, 2}));
    EXPECT_EQ(At({1, 0})->HighestLevelAchieved, 2);
    EXPECT_EQ(At({2, 2})->HighestLevelAchieved, 2);
    EXPECT_EQ(Balance("R_MergeCurrency"), 5);
    EXPECT_EQ(Signals.back(), (std::vector<std::string>{"MO_Seed2", "MergeObjectSplit"}));

    Board().MergeObjects({2, 2}, {1, 0}, 0);
    EXPECT_EQ(Trophies(), 1);

    // A granted object has reached only its first level, so its halves are rewarded when they merge again.
    Board().SellMergeObject({1, 0}, 0);
    // The merge emptied {2, 2} and the sale {1, 0}. A grant takes the first free cell row by row,
    // so it lands on {1, 0} and leaves {2, 2} for the next split.
    Grant("RR:G:MergeObject:MO_Seed2:1");
    ASSERT_EQ(At({1, 0})->HighestLevelAchieved, 1);
    ASSERT_FALSE(Board().SplitMergeObject({1, 0}, 0, AdjacentType::AnyOpenSpace).HasError());
    EXPECT_EQ(At({2, 2})->HighestLevelAchieved, 1);
    Board().MergeObjects({2, 2}, {1, 0}, 0);
    EXPECT_EQ(Trophies(), 2);
}

TEST_F(MergingTest, ARefusedSplitChangesNothingAndCostsNothing) {
    // An object placed by the cell sheet cannot be split, which provides the unmovable case on {2,
    // 2}.
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [{"x": 2, "y": 2, "merge_object_id": "MO_Seed2"}]})");
    Start();
    Grant("RR:G:Resource:R_MergeCurrency:7");
    for (const auto& [id, cell] : std::vector<std::pair<std::string, GridCoordinates>>{{"MO_Seed2", {0, 0}},
                                                                                       {"MO_Seed1", {1, 0}},
                                                                                       {"MO_Pill", {2, 0}},
                                                                                       {"MO_Seed2", {0, 1}},
                                                                                       {"MO_Pill", {1, 1}},
                                                                                       {"MO_Pill", {2, 1}},
                                                                                       {"MO_Pill", {0, 2}},
                                                                                       {"MO_Pill", {1, 2}}}) {
        Put(id, cell);
    }

    struct Case {
        GridCoordinates Cell;
        int Grid;
        AdjacentType Reach;
        MergeErrors Error;
    };
    // Takes a new picture on each call, because the board is changed on purpose between the
    // rounds.
    const auto refuse = [this](const std::vector<Case>& cases) {
        const auto before = Picture();
        for (const Case& test : cases) {
            EXPECT_TRUE(Board().SplitMergeObject(test.Cell, test.Grid, test.Reach).HasError(test.Error))
                << test.Cell.ToString() << " expected " << EnumName(test.Error);
        }
        EXPECT_EQ(Picture(), before);
    };
    constexpr AdjacentType Anywhere = AdjacentType::AnyOpenSpace;
    // A full board is refused before the price is looked at.
    refuse({{{0, 0}, 1, Anywhere, MergeErrors::GridIndexOutOfBounds},
            {{0, 3}, 0, Anywhere, MergeErrors::GridCoordinateOutOfBounds},
            {{2, 2}, 0, Anywhere, MergeErrors::MergeObjectNotMovable},
            {{0, 0}, 0, Anywhere, MergeErrors::GridOutOfSpace}});
    // Opens a single cell, {2, 1}. It lies two columns from {0, 0}, beyond the reach of Burst1, so
    // that split finds no space although the board has some.
    Board().SellMergeObject({2, 1}, 0);
    refuse({{{2, 1}, 0, Anywhere, MergeErrors::GridCellEmpty},
            {{1, 0}, 0, Anywhere, MergeErrors::MergeObjectAlreadyAtBottomOfChain},
            {{0, 0}, 0, AdjacentType::Burst1, MergeErrors::GridOutOfSpace}});
    EXPECT_EQ(Balance("R_MergeCurrency"), 7);

    // Costs 5 of the 7 and puts a Seed1 on {2, 1}, which is then sold. With that cell free again
    // and 2 units left, only the price can refuse the next split.
    ASSERT_FALSE(Board().SplitMergeObject({0, 1}, 0, Anywhere).HasError());
    Board().SellMergeObject({2, 1}, 0);
    refuse({{{0, 0}, 0, Anywhere, MergeErrors::MergeObjectSplitCostNotMet}});
    EXPECT_THAT(Picture(), ElementsAre("Seed2 Seed1 Pill", "Seed1 Pill .", "Pill Pill Seed2"));
    EXPECT_EQ(Balance("R_MergeCurrency"), 2);
}

TEST_F(MergingTest, ALevelIncreaseReplacesAnObjectByItsNextLevelWithNothingElse) {
    // Lets an ordinary merge drop a clone, as the one at the end of this test does; the raise must
    // not leave one.
    AlwaysClone();
    Permit({"MergeClone"});
    Start();
    Put("MO_Seed1", {1, 1})->HighestLevelAchieved = 4;
    Signals.clear();

    const auto raised = Board().IncreaseMergeObjectLevel(At({1, 1}));
    ASSERT_FALSE(raised.HasError()) << raised.ErrorCode;
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". Seed2 .", ". . ."));
    // The new Seed2 starts at 1, neither the 4 of the object it replaces nor its own level 2.
    EXPECT_EQ(raised.Response->HighestLevelAchieved, 1);
    EXPECT_EQ(Trophies(), 0);
    EXPECT_EQ(Signals.back(), (std::vector<std::string>{"MO_Seed2", "MergeObjectMerged"}));
    EXPECT_EQ(Client.TelemetryEvents("MergeObjectMergedFromOverflowStack").size(), 1);

    Put("MO_Seed4", {0, 0});
    EXPECT_TRUE(Board().IncreaseMergeObjectLevel(At({0, 0})).HasError(MergeErrors::IncompatibleMergeTargets));
    Put("MO_Seed1", {2, 2});
    Put("MO_Seed1", {2, 1});
    Board().MergeObjects({2, 2}, {2, 1}, 0); // drops a clone on the nearest free cell
    const MergeObjectPtr clone = At({2, 0});
    ASSERT_TRUE(clone->IsClone.Value());
    // Another Seed2 could become a Seed3; being a clone is what blocks this one.
    EXPECT_TRUE(Board().IncreaseMergeObjectLevel(clone).HasError(MergeErrors::IncompatibleMergeTargets));
    EXPECT_THAT(Picture(), ElementsAre("Seed4 . Seed2*", ". Seed2 Seed2", ". . ."));
}

TEST_F(MergingTest, ChainsAndLevels) {
    Sheet("MergeObjectDefinition", R"([
        {"id": "A1", "becomes": "A2"}, {"id": "A2", "becomes": "X"}, {"id": "B1", "becomes": "X"},
        {"id": "X", "becomes": "Y"}, {"id": "Y"}])");
    Start();
    const auto ids = [this](const std::string& id) {
        std::vector<std::string> chain;
        for (const auto& definition : Board().GetMergeObjectChain(id).Response) chain.push_back(definition->Id);
        return chain;
    };
    // Going down, a chain follows the first object in the sheet that becomes the one above.
    EXPECT_THAT(ids("X"), ElementsAre("A1", "A2", "X", "Y"));
    EXPECT_THAT(ids("B1"), ElementsAre("B1", "X", "Y"));
    EXPECT_EQ(Board().GetMergeObjectLevel("X"), 3);
    EXPECT_EQ(Board().GetMergeObjectLevel("B1"), 1);
    // The answer depends on where the question starts: from B1 the chain is B1, X, Y and ends at
    // 3, while from Y it leads down through A2 to A1 and ends at 4.
    EXPECT_EQ(Board().GetMergeObjectChainMaxLevel("B1"), 3);
    EXPECT_EQ(Board().GetMergeObjectChainMaxLevel("Y"), 4);
    // The level queries answer an unknown id with -1 but the chain query returns an error, so
    // callers have to check them differently.
    EXPECT_EQ(Board().GetMergeObjectLevel("Z"), -1);
    EXPECT_EQ(Board().GetMergeObjectChainMaxLevel("Z"), -1);
    EXPECT_TRUE(Board().GetMergeObjectChain("Z").HasError(MergeErrors::MergeObjectDefinitionNotDefined));
}

TEST_F(MergingTest, AQuantityMergesIntoFewerObjectsOfHigherLevels) {
    struct Case {
        const char* Id;
        int Quantity;
        std::vector<std::pair<std::string, int>> Counts;
    };
    // Two of a level make one of the next and an odd one stays behind: 20 Seed1 give 10 Seed2,
    // then 5 Seed3, then 2 Seed4 with 1 Seed3 left. Higher levels come first and are left out when
    // empty, but the id asked for is listed last, even at 0. The top level keeps its whole count,
    // and -2 comes back unchanged.
    const Case cases[] = {
        {"MO_Seed1", 0, {{"MO_Seed1", 0}}},
        {"MO_Seed1", 1, {{"MO_Seed1", 1}}},
        {"MO_Seed1", 5, {{"MO_Seed3", 1}, {"MO_Seed1", 1}}},
        {"MO_Seed1", 6, {{"MO_Seed3", 1}, {"MO_Seed2", 1}, {"MO_Seed1", 0}}},
        {"MO_Seed1", 7, {{"MO_Seed3", 1}, {"MO_Seed2", 1}, {"MO_Seed1", 1}}},
        {"MO_Seed1", 8, {{"MO_Seed4", 1}, {"MO_Seed1", 0}}},
        {"MO_Seed1", 20, {{"MO_Seed4", 2}, {"MO_Seed3", 1}, {"MO_Seed1", 0}}},
        {"MO_Leaf1", 8, {{"MO_Leaf2", 4}, {"MO_Leaf1", 0}}},
        {"MO_Leaf1", 9, {{"MO_Leaf2", 4}, {"MO_Leaf1", 1}}},
        {"MO_Seed3", 5, {{"MO_Seed4", 2}, {"MO_Seed3", 1}}},
        {"MO_Seed4", 5, {{"MO_Seed4", 5}}},
        {"MO_Seed1", -2, {{"MO_Seed1", -2}}},
    };
    Start();
    for (const Case& test : cases) {
        const auto result = Board().GetAutoMergeResult(test.Id, test.Quantity);
        using Counts = std::vector<std::pair<std::string, int>>;
        EXPECT_EQ(Counts(result.begin(), result.end()), test.Counts) << test.Id << " × " << test.Quantity;
    }
    EXPECT_EQ(Board().GetPossibleMergeObjectByQuantity("MO_Seed1", 1)->Id, "MO_Seed1");
    // Only the best object counts: 7 Seed1 reach one Seed3, and the rest is ignored. A huge
    // quantity stops at the top of the chain.
    EXPECT_EQ(Board().GetPossibleMergeObjectByQuantity("MO_Seed1", 7)->Id, "MO_Seed3");
    EXPECT_EQ(Board().GetPossibleMergeObjectByQuantity("MO_Seed2", 1000)->Id, "MO_Seed4");
}

TEST_F(MergingTest, AnAutoMergedGrantPutsWhatDoesNotFitOnTheOverflowStack) {
    Start();
    // A quantity of zero is no error: the id is still a key, with an empty list behind it.
    const auto nothing = Board().AddMergeObjectWithAutoMerge("MO_Seed1", 0, RewardContext::None);
    ASSERT_FALSE(nothing.HasError());
    ASSERT_EQ(nothing.Response.size(), 1);
    EXPECT_TRUE(nothing.Response.Find("MO_Seed1")->empty());

    Fill("MO_Pill");
    Board().SellMergeObject({1, 1}, 0);
    // Seven make a Seed3, a Seed2 and a Seed1. The Seed3 takes the one free cell and the others go
    // to the stack, so the error does not mean that nothing was granted.
    const auto granted = Board().AddMergeObjectWithAutoMerge("MO_Seed1", 7, RewardContext::None);
    EXPECT_TRUE(granted.HasError(MergeErrors::GridsOutOfSpace));
    EXPECT_EQ(At({1, 1})->DefinitionId, "MO_Seed3");
    EXPECT_THAT(Stack(), ElementsAre("MO_Seed1", "MO_Seed2"));

    Board().SellMergeObject({1, 1}, 0);
    // Objects already on the stack do not move up into the freed cell; the new Seed2 gets it.
    const auto placed = Board().AddMergeObjectWithAutoMerge("MO_Seed1", 2, RewardContext::None);
    ASSERT_FALSE(placed.HasError());
    EXPECT_THAT(placed.Response.Keys(), ElementsAre("MO_Seed2", "MO_Seed1"));
    EXPECT_EQ(placed.Response.Find("MO_Seed2")->front(), At({1, 1}));
}

} // namespace
} // namespace vallowyn
