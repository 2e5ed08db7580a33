/*
 * Checks where objects end up: grants onto a board, the overflow stack for what finds no place,
 * moves within and between boards, and the count of new objects. The constructor sets the grid
 * sheets before a test calls Start(), which gives a played 3 by 3 board, a locked one of the same
 * kind and a Social one. Tests then prepare cells or the stack, act, and compare the answer with
 * the resulting state, because an error can come with an object that was stacked all the same.
 */
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "merge/BoardTest.h"
#include "merge/spawners/SpawnerService.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using MergeErrors = IMergeService::ErrorCodes;

class PlacingTest : public BoardTest {
protected:
    PlacingTest() {
        // The order gives the indexes used in the tests: 0 is MG_Home, 1 is MG_Shed and 2 is
        // MG_Pier. The last two answer a direct add with GridLocked.
        Sheet("MergeGridDefinition", R"([
            {"id": "MG_Home", "type": "Personal", "width": 3, "height": 3},
            {"id": "MG_Shed", "type": "Personal", "width": 2, "height": 1},
            {"id": "MG_Pier", "type": "Social", "width": 1, "height": 1}])");
        Sheet("MergeGridCellDefinition", R"({
            "MG_Shed": [{"x": 0, "y": 0, "merge_object_id": "MO_Hive"}],
            "MG_Pier": [{"x": 0, "y": 0, "merge_object_id": "MO_Shell"}]})");
    }

    // Active tasks that need Seed1 and Leaf1.
    void NeedSeedsAndLeaves() {
        Sheet("TaskChainDefinition", R"({
            "Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}],
            "Errand": [{"id": "E1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Leaf1:1"}]})");
    }

    // Needs the sheet from NeedSeedsAndLeaves() to be set first. The Errand chain is started by
    // hand, and the assertion reports a setup in which Leaf1 is not needed.
    void StartWithTasks() {
        Start();
        MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
        Game().TaskChains.StartTaskChain("Errand", RewardContext::None, /*notify=*/false);
        ASSERT_TRUE(Game().TaskChains.IsNeededInActiveTask(RewardType::MergeObject, "MO_Leaf1"));
    }

    // Puts ids on the stack so that it reads as given.
    void Stacked(const std::vector<std::string>& ids) {
        // Each add goes to the front, so the list is walked from its end: for Wild, Seed1 the
        // Seed1 goes in first and Wild then lands ahead of it.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) Board().AddToFirstOverflowStack(*id, RewardContext::None);
    }
};

TEST_F(PlacingTest, AGrantTakesTheFirstFreeCellOfTheBoardOrElseTheOverflowStack) {
    Start();
    Put("MO_Pill", {0, 0});
    // Cells are tried row by row: with {0, 0} taken, the two land on {1, 0} and {2, 0}.
    Grant("RR:G:MergeObject:MO_Seed1:2");
    EXPECT_THAT(Picture(), ElementsAre("Pill Seed1 Seed1", ". . .", ". . ."));
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 2);
    EXPECT_EQ(Reported("MergeObjectAdded"), R"({"id":"MO_Seed1","gridIndex":0,"context":"None"})");

    // A wildcard waits on the stack, even with room on the board.
    const auto wild = Board().AddMergeObjectToGrid("MO_Wild", RewardContext::None, false, false);
    // Success without an object: a caller has to test the response for null even when there is no
    // error.
    EXPECT_FALSE(wild.HasError());
    EXPECT_EQ(wild.Response, nullptr);
    // There is no board of the other kind to be seen.
    EXPECT_TRUE(Board()
                    .AddMergeObjectToGrid("MO_Shell", RewardContext::None, false, false)
                    .HasError(MergeErrors::GridsOutOfSpace));
    // The error says that no board could take the object, not that it was lost: it waits on the
    // stack of its own kind.
    EXPECT_THAT(Stack(MergeType::Social), ElementsAre("MO_Shell"));

    Fill("MO_Pill");
    EXPECT_TRUE(Board()
                    .AddMergeObjectToGrid("MO_Seed2", RewardContext::None, false, false)
                    .HasError(MergeErrors::GridsOutOfSpace));
    EXPECT_THAT(Stack(), ElementsAre("MO_Wild", "MO_Seed2"));
    // Still just the two granted Seed1: what goes to the stack is not counted as new.
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 2);
    EXPECT_TRUE(Board()
                    .AddMergeObjectToGrid("MO_Nothing", RewardContext::None, false, false)
                    .HasError(MergeErrors::MergeObjectDefinitionNotDefined));
    EXPECT_THAT(Stack(), ElementsAre("MO_Wild", "MO_Seed2"));
}

TEST_F(PlacingTest, TheBoardFormsRefuseInTheirOrder) {
    Start();
    Put("MO_Pill", {1, 1});
    const auto saved = Board().GetDataForPersistence();
    struct Case {
        std::string Id;
        int Grid;
        GridCoordinates Cell;
        MergeErrors Error;
    };
    // Rows that break two rules show which is checked first: MO_Nothing is refused on {3, 0} for
    // the coordinate and on {1, 1} for the occupied cell, and only on a free cell for its missing
    // definition.
    const Case onCell[] = {{"MO_Seed1", 3, {0, 0}, MergeErrors::GridIndexOutOfBounds},
                           {"MO_Seed1", 1, {0, 0}, MergeErrors::GridLocked},
                           {"MO_Nothing", 0, {3, 0}, MergeErrors::GridCoordinateOutOfBounds},
                           {"MO_Nothing", 0, {1, 1}, MergeErrors::GridCellNotEmpty},
                           {"MO_Nothing", 0, {0, 0}, MergeErrors::MergeObjectDefinitionNotDefined},
                           {"MO_Shell", 0, {0, 0}, MergeErrors::MergeObjectTypeIncompatibleWithGrid}};
    for (const Case& test : onCell) {
        EXPECT_TRUE(Board().AddMergeObjectToGridCoordinates(test.Id, test.Grid, test.Cell).HasError(test.Error))
            << test.Id << " expected " << EnumName(test.Error);
    }
    const Case onBoard[] = {{"MO_Seed1", -1, {}, MergeErrors::GridIndexOutOfBounds},
                            {"MO_Seed1", 2, {}, MergeErrors::GridLocked},
                            {"MO_Nothing", 0, {}, MergeErrors::MergeObjectDefinitionNotDefined},
                            {"MO_Shell", 0, {}, MergeErrors::MergeObjectTypeIncompatibleWithGrid}};
    for (const Case& test : onBoard) {
        EXPECT_TRUE(Board().AddMergeObjectToGrid(test.Id, test.Grid, RewardContext::None).HasError(test.Error))
            << test.Id << " expected " << EnumName(test.Error);
    }
    EXPECT_EQ(Board().GetDataForPersistence(), saved);

    // Two faults at once again: on a full board the lack of space is reported before the unknown
    // id.
    Fill("MO_Pill");
    EXPECT_TRUE(
        Board().AddMergeObjectToGrid("MO_Nothing", 0, RewardContext::None).HasError(MergeErrors::GridOutOfSpace));

    // The form for a cell reports in its own words, and counts nothing new.
    EXPECT_EQ(Reported("MergeObjectAdded"), R"({"Id":"MO_Pill","GridIndex":0})");
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 0);
}

TEST_F(PlacingTest, TheOverflowStackKeepsWildcardsAndWhatTasksNeedInFront) {
    NeedSeedsAndLeaves();
    StartWithTasks();
    // A full board sends each grant below to the stack.
    Fill("MO_Pill");
    Stacked({"MO_Wild", "MO_Seed1", "MO_Seed4"});
    Signals.clear();

    // Seed3 is not needed, so it stops behind the wildcard and the needed Seed1, but it goes ahead
    // of the ordinary Seed4 that was there before.
    Grant("RR:G:MergeObject:MO_Seed3:1");
    EXPECT_THAT(Stack(), ElementsAre("MO_Wild", "MO_Seed1", "MO_Seed3", "MO_Seed4"));
    // Seed1 is on the stack and a task needs it; Leaf1 is needed but is not there.
    EXPECT_THAT(SignalsOf(TagEvent::MergeOverflowHasRequiredTaskItem), ElementsAre(ElementsAre("MO_Seed3")));
    Grant("RR:G:MergeObject:MO_Wild:1");
    EXPECT_THAT(Stack(), ElementsAre("MO_Wild", "MO_Wild", "MO_Seed1", "MO_Seed3", "MO_Seed4"));

    // Behind two that tasks need.
    Board().GetMergeModel().Response->GetOverflowStack(MergeType::Personal).clear();
    Stacked({"MO_Seed1", "MO_Leaf1"});
    Grant("RR:G:MergeObject:MO_Seed2:1");
    EXPECT_THAT(Stack(), ElementsAre("MO_Seed1", "MO_Leaf1", "MO_Seed2"));
    // Leaf2 is not needed, although Leaf1 is. It goes right behind the last needed object and
    // pushes Seed2 back, so among ordinary objects the newest comes first.
    Grant("RR:G:MergeObject:MO_Leaf2:1");
    EXPECT_THAT(Stack(), ElementsAre("MO_Seed1", "MO_Leaf1", "MO_Leaf2", "MO_Seed2"));
}

TEST_F(PlacingTest, TheHeadOfTheStackIsTakenPutBackAndPopped) {
    Start();
    // Counts change notices: the refused calls must give none, and each successful add or removal
    // gives one.
    int notices = 0;
    const auto model = Board().GetMergeModel().Response;
    model->OverflowStacksChanged.Subscribe(Owner, [&notices] { ++notices; });
    EXPECT_TRUE(Board().RemoveFirstOverflowStack(MergeType::Personal).HasError(MergeErrors::MergeOverflowStackEmpty));
    EXPECT_TRUE(Board().PopFirstFromOverflowStack(MergeType::Personal).HasError(MergeErrors::MergeOverflowStackEmpty));
    EXPECT_EQ(Board().AddToFirstOverflowStack("MO_Nothing", RewardContext::None).Response, false);
    EXPECT_EQ(notices, 0);

    Stacked({"MO_Wild", "MO_Seed1"});
    EXPECT_EQ(notices, 2);
    // Takes the id off the stack without placing it, so that it can be put back; a pop also places
    // the object on the board.
    EXPECT_EQ(Board().RemoveFirstOverflowStack(MergeType::Personal).Response, "MO_Wild");
    EXPECT_EQ(Board().AddToFirstOverflowStack("MO_Wild", RewardContext::None).Response, true);
    EXPECT_EQ(notices, 4);

    // A popped wildcard goes to the board at last, and is no news.
    EXPECT_EQ(Board().PopFirstFromOverflowStack(MergeType::Personal).Response, "MO_Wild");
    EXPECT_THAT(Picture(), ElementsAre("Wild . .", ". . .", ". . ."));
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 0);
    EXPECT_EQ(Reported("MergeOverflowRemoved"), R"({"Id":"MO_Wild"})");

    Fill("MO_Pill");
    // With no room the pop fails and leaves the object on the stack, so nothing is lost.
    EXPECT_TRUE(Board().PopFirstFromOverflowStack(MergeType::Personal).HasError(MergeErrors::GridsOutOfSpace));
    EXPECT_THAT(Stack(), ElementsAre("MO_Seed1"));
    EXPECT_TRUE(Board().AreGridsFull(MergeType::Personal));
    Board().SellMergeObject({0, 0}, 0);
    EXPECT_FALSE(Board().AreGridsFull(MergeType::Personal));
    EXPECT_TRUE(Board().AreGridsFull(MergeType::Social));
}

TEST_F(PlacingTest, AnObjectMovesToAnEmptyCellOfItsBoardUnannounced) {
    Start();
    const MergeObjectPtr seed = Put("MO_Seed1", {0, 0});
    Put("MO_Pill", {1, 0});
    Put("MO_Leaf1", {2, 0});
    Changes.clear();
    struct Case {
        GridCoordinates From;
        GridCoordinates To;
        int Grid;
        MergeErrors Error;
    };
    const Case cases[] = {{{0, 0}, {0, 1}, 5, MergeErrors::GridIndexOutOfBounds},
                          {{0, 0}, {3, 0}, 0, MergeErrors::GridCoordinateOutOfBounds},
                          {{0, -1}, {0, 1}, 0, MergeErrors::GridCoordinateOutOfBounds},
                          {{0, 0}, {1, 0}, 0, MergeErrors::GridCellNotEmpty},
                          {{1, 1}, {0, 1}, 0, MergeErrors::GridCellEmpty}};
    for (const Case& test : cases) {
        EXPECT_TRUE(Board().MoveMergeObject(test.From, test.To, test.Grid).HasError(test.Error))
            << test.From.ToString() << " to " << test.To.ToString() << " expected " << EnumName(test.Error);
    }

    const auto moved = Board().MoveMergeObject({0, 0}, {1, 2}, 0);
    EXPECT_EQ(moved.Response, seed);
    EXPECT_THAT(Picture(), ElementsAre(". Pill Leaf1", ". . .", ". Seed1 ."));
    // The index is y times the width plus x: 2 * 3 + 1 = 7.
    EXPECT_EQ(seed->Index, 7);
    // The move puts the object at the end of the board's list, so the list follows neither the
    // cells nor the order of creation.
    EXPECT_EQ(Grid().MergeObjects.back(), seed);
    // Neither a removal nor a creation is announced, so a listener to these changes does not learn
    // of the new cell.
    EXPECT_THAT(Changes, IsEmpty());
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Seed1"), 1);
}

// A spawner keeps its charges when it moves: it has left its board, but not the game.
TEST_F(PlacingTest, AnObjectMovesFromAnyBoardToTheFirstFreeCellOfThePlayedOne) {
    Start();
    EXPECT_THAT(Picture(1), ElementsAre("Hive ."));
    const MergeObjectPtr fixed = At({0, 0}, 1);
    ASSERT_EQ(Game().Spawners.GetRemainingAmount(fixed->SpawnerGuid), 2);
    Put("MO_Pill", {0, 0});

    struct Case {
        GridCoordinates From;
        int FromGrid;
        int ToGrid;
        MergeErrors Error;
    };
    // The target must be an unlocked board, but the source may be the locked MG_Shed, whose width
    // of 2 puts {2, 0} outside. MG_Pier fails on its kind.
    const Case cases[] = {
        {{0, 0}, 1, 3, MergeErrors::GridIndexOutOfBounds}, {{0, 0}, 0, 1, MergeErrors::GridLocked},
        {{0, 0}, 7, 0, MergeErrors::GridIndexOutOfBounds}, {{2, 0}, 1, 0, MergeErrors::GridCoordinateOutOfBounds},
        {{0, 0}, 2, 0, MergeErrors::GridTypesDontMatch},   {{1, 0}, 1, 0, MergeErrors::GridCellEmpty}};
    for (const Case& test : cases) {
        EXPECT_TRUE(Board().MoveMergeObject(test.From, test.FromGrid, test.ToGrid).HasError(test.Error))
            << test.FromGrid << " to " << test.ToGrid << " expected " << EnumName(test.Error);
    }

    Changes.clear();
    ASSERT_EQ(Board().MoveMergeObject({0, 0}, 1, 0).Response, fixed);
    // Only the departure is announced, with no matching creation, though the same object now
    // stands on board 0 and still counts in the balance.
    EXPECT_THAT(Changes, ElementsAre("Removed MO_Hive"));
    EXPECT_THAT(Picture(1), ElementsAre(". ."));
    EXPECT_THAT(Picture(), ElementsAre("Pill Hive .", ". . .", ". . ."));
    EXPECT_EQ(fixed->GridIndex, 0);
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Hive"), 1);
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(fixed->SpawnerGuid), 2);

    // On the same board the object jumps to the first free cell, and still spawns until its charges are spent.
    const MergeObjectPtr hive = Put("MO_Hive", {2, 2});
    // Uses one of two charges: a Seed1 appears on {2, 1}, just above the hive.
    ASSERT_TRUE(Board().InteractMergeObjectbyGuid(hive->Guid, AdjacentType::AnyOpenSpace).SuccessfulAction);
    ASSERT_FALSE(Board().MoveMergeObject({2, 2}, 0, 0).HasError());
    EXPECT_THAT(Picture(), ElementsAre("Pill Hive Hive", ". . Seed1", ". . ."));
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 1);
    // The last charge puts a second Seed1 on {1, 1}; the spent hive leaves {2, 0} and a Honey
    // appears on {2, 2}.
    const GridActionResult last = Board().InteractMergeObjectbyGuid(hive->Guid, AdjacentType::AnyOpenSpace);
    EXPECT_TRUE(last.Has(GridActionFlags::MergeSpawnerDepleted));
    EXPECT_THAT(Picture(), ElementsAre("Pill Hive .", ". Seed1 Seed1", ". . Honey"));

    Fill("MO_Pill");
    // The object's own cell does not count as free, so even a move within the same board needs
    // another one.
    EXPECT_TRUE(Board().MoveMergeObject({0, 0}, 0, 0).HasError(MergeErrors::GridOutOfSpace));
}

TEST_F(PlacingTest, TheCountOfNewObjectsIsClearedByBoard) {
    Start();
    int cleared = 0;
    MessageBroker::Default().Subscribe<ClearMergeLayerNotificationEvent>(Owner, [&cleared] { ++cleared; });
    Grant("RR:G:MergeObject:MO_Seed1:1");
    Grant("RR:G:MergeObject:MO_Leaf1:1");
    EXPECT_TRUE(Board().DoesMergeGridHaveNewItems(0));
    EXPECT_FALSE(Board().DoesMergeGridHaveNewItems(1));
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 2);

    Restart();
    // The count outlives the restart, and so does the subscription above, which still hears the
    // event published afterwards.
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 2);
    Board().ClearNewItemsNotificationsInMergeGrid(0);
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 0);
    EXPECT_FALSE(Board().DoesMergeGridHaveNewItems(0));
    EXPECT_EQ(cleared, 1);
}

} // namespace
} // namespace vallowyn
