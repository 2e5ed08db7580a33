/*
 * Covers how objects leave the board and come back: into storage, by revoke and by sale, and how
 * the board relates objects to active tasks. Typically a test puts objects on the grid, clears the
 * recorded changes or signals, acts, then compares the picture of the board and the reports. A
 * stored object is held apart from the balance until it is withdrawn, and Restart() shows which
 * state survives saving. Refused operations are checked to leave the board, the storage or the
 * saved data as they were.
 */
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/tags/TagEvent.h"
#include "merge/BoardTest.h"
#include "merge/spawners/SpawnerService.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using MergeErrors = IMergeService::ErrorCodes;

class StorageTest : public BoardTest {};

// What is stored keeps its spawner and its history, but counts for nothing until it comes back.
TEST_F(StorageTest, AStoredObjectLeavesTheBoardQuietlyAndComesBackToTheFirstFreeCell) {
    // Cell (0, 0) is locked behind a player condition and (1, 0) holds a pill, so an empty but
    // locked cell has the lowest index.
    Sheet("MergeGridCellDefinition", std::string(R"({"MG_Home": [{"x": 0, "y": 0, "player_condition": ")") + LevelTwo +
                                         R"("}, {"x": 1, "y": 0, "merge_object_id": "MO_Pill"}]})");
    Start();
    const MergeObjectPtr hive = Put("MO_Hive", {2, 2});
    hive->HighestLevelAchieved = 3;
    // Drops what the setup may have recorded, so that the empty list below proves that storing
    // announces nothing.
    Changes.clear();

    ASSERT_TRUE(Board().TryStoreItem(hive));
    EXPECT_THAT(Board().GetStorageItems(), ElementsAre(hive));
    EXPECT_THAT(Picture(), ElementsAre(".# Pill .", ". . .", ". . ."));
    EXPECT_THAT(Changes, IsEmpty());
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Hive"), 0);
    EXPECT_FALSE(Board().BalanceGreaterThanOrEqual("MO_Hive", 1));
    EXPECT_TRUE(Board()
                    .RevokeMergeObjects("MO_Hive", 1, RewardContext::None)
                    .HasError(MergeErrors::MergeObjectRevokeAmountOverCapacity));
    // The spawner lives on while its object is off the board, with its two charges intact.
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 2);
    EXPECT_EQ(Reported("StorageItemAdded"), R"({"ItemId":"MO_Hive","StorageItemCount":1,"StorageSize":2})");

    // The old pointer belongs to the state before the restart, so the object is fetched again from
    // storage; its level history came back through the save.
    Restart();
    ASSERT_EQ(Board().GetStorageItems().size(), 1);
    const MergeObjectPtr stored = Board().GetStorageItems().front();
    EXPECT_EQ(stored->HighestLevelAchieved, 3);
    // A lookup by guid reaches stored objects too, although the balance does not.
    EXPECT_EQ(Board().GetByGuid(stored->Guid).Response, stored);

    // A locked cell of lower index comes first.
    const auto withdrawn = Board().WithdrawItem(stored->Guid, 0);
    ASSERT_FALSE(withdrawn.HasError()) << withdrawn.ErrorCode;
    EXPECT_EQ(withdrawn.Response, stored);
    EXPECT_THAT(Picture(), ElementsAre("Hive# Pill .", ". . .", ". . ."));
    EXPECT_TRUE(Board().GetStorageItems().empty());
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Hive"), 1);
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(stored->SpawnerGuid), 2);
    EXPECT_EQ(Reported("StorageItemRemoved"), R"({"ItemId":"MO_Hive","StorageItemCount":0,"StorageSize":2})");
    EXPECT_THAT(Changes, IsEmpty());
}

TEST_F(StorageTest, WhatCannotBeStoredOrWithdrawnStaysWhereItIs) {
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [{"x": 1, "y": 1, "merge_object_id": "MO_Seed1"}]})");
    Start();
    const MergeObjectPtr fixed = At({1, 1});
    const MergeObjectPtr first = Put("MO_Seed1", {0, 0});
    const MergeObjectPtr second = Put("MO_Seed1", {1, 0});
    const MergeObjectPtr third = Put("MO_Seed1", {2, 0});

    EXPECT_FALSE(Board().TryStoreItem(fixed)); // the layout's objects stay put
    EXPECT_TRUE(Board().TryStoreItem(first));
    EXPECT_FALSE(Board().TryStoreItem(first)); // it is not on the board any more
    EXPECT_TRUE(Board().TryStoreItem(second));
    EXPECT_FALSE(Board().TryStoreItem(third)); // the storage is full
    EXPECT_THAT(Picture(), ElementsAre(". . Seed1", ". Seed1 .", ". . ."));
    EXPECT_THAT(Board().GetStorageItems(), ElementsAre(first, second));

    // The third object is on the board, not in storage, so there is nothing to withdraw.
    EXPECT_TRUE(Board().WithdrawItem(third->Guid, 0).HasError(MergeErrors::MergeObjectNotFound));
    EXPECT_TRUE(Board().WithdrawItem(first->Guid, 4).HasError(MergeErrors::GridIndexOutOfBounds));
    // With the free cells filled there is nowhere to go, and the failed withdrawal must leave the
    // object in storage.
    Fill("MO_Pill");
    EXPECT_TRUE(Board().WithdrawItem(first->Guid, 0).HasError(MergeErrors::GridOutOfSpace));
    EXPECT_THAT(Board().GetStorageItems(), ElementsAre(first, second));
}

TEST_F(StorageTest, MoreSlotsCostWhatTheFormulaSays) {
    Start();
    int announced = 0;
    MessageBroker::Default().Subscribe<MergeStorageUnlockedEvent>(Owner, [&announced] { ++announced; });
    // Each unlock adds two slots and costs more: 20 for going from 2 to 4, then 40 from 4 to 6.
    // Out of 65 that leaves 5.
    EXPECT_EQ(Board().GetCostToUnlock().Quantity, 20);
    // Without the money the answer is false, the size stays at 2, and no event is announced.
    EXPECT_EQ(Board().UnlockStorage().Response, false);
    EXPECT_EQ(Board().GetTotalUnlockedCellsInStorage(), 2);

    Grant("RR:G:Resource:R_MergeCurrency:65");
    EXPECT_EQ(Board().UnlockStorage().Response, true);
    EXPECT_EQ(Board().GetCostToUnlock().Quantity, 40);
    EXPECT_EQ(Board().UnlockStorage().Response, true);
    EXPECT_EQ(Board().GetTotalUnlockedCellsInStorage(), 6);
    EXPECT_EQ(Balance("R_MergeCurrency"), 5);
    // The report gives the price just paid and the size after the unlock, not the next price.
    EXPECT_EQ(Reported("StorageUnlocked"), R"({"UnlockCost":40.0,"StorageSize":6})");
    EXPECT_EQ(announced, 2);
    Restart();
    EXPECT_EQ(Board().GetTotalUnlockedCellsInStorage(), 6);
}

// The revoke takes those that came first, and removes the later of them first. Clones are not the player's.
TEST_F(StorageTest, ARevokeTakesTheOldestOwnedObjectsOrNothing) {
    AlwaysClone();
    Permit({"MergeClone"});
    Start();
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Board().MergeObjects({0, 0}, {1, 0}, 0);
    // The merge leaves its result in the target cell (1, 0) and the clone in the cell the first
    // part came from.
    const MergeObjectPtr clone = At({0, 0});
    ASSERT_TRUE(clone->IsClone.Value());
    const MergeObjectPtr older = At({1, 0});
    const MergeObjectPtr newer = Put("MO_Seed2", {2, 2});
    const MergeObjectPtr newest = Put("MO_Seed2", {2, 1});
    // The clone heads the list of models, so a revoke that simply took from the front would remove
    // it first.
    ASSERT_EQ(Board().GetMergeObjectModelsByDefinitionId("MO_Seed2").front(), clone);
    // Asking for zero is answered with false. Of the four Seed2 the clone does not count, so 3 is
    // met and 4 is not.
    EXPECT_FALSE(Board().BalanceGreaterThanOrEqual("MO_Seed2", 0));
    EXPECT_TRUE(Board().BalanceGreaterThanOrEqual("MO_Seed2", 3));
    EXPECT_FALSE(Board().BalanceGreaterThanOrEqual("MO_Seed2", 4));

    // The snapshot proves all or nothing: with three owned, a revoke of four must not take the
    // three.
    const std::string saved = Board().GetDataForPersistence();
    EXPECT_TRUE(Grant("RR:R:MergeObject:MO_Seed2:4").HasError());
    EXPECT_TRUE(Logged.Saw("Unable to perform required revokes"));
    EXPECT_TRUE(Board()
                    .RevokeMergeObjects("MO_Seed2", 4, RewardContext::None)
                    .HasError(MergeErrors::MergeObjectRevokeAmountOverCapacity));
    EXPECT_EQ(Board().GetDataForPersistence(), saved);

    Changed.clear();
    ASSERT_FALSE(Grant("RR:R:MergeObject:MO_Seed2:2", RewardContext::TaskComplete).HasError());
    EXPECT_THAT(Changed, ElementsAre(newer, older));
    EXPECT_THAT(Picture(), ElementsAre("Seed2* . .", ". . Seed2", ". . ."));
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Seed2"), 1);
    EXPECT_EQ(Reported("MergeObjectsRevoked"), R"({"id":"MO_Seed2","amount":2,"context":"TaskComplete"})");
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Nothing"), 0);
}

TEST_F(StorageTest, ASoldObjectLeavesWithItsSpawnerAndPaysItsPrice) {
    // Two personal grids, so grid index 1 exists and 2 is out of bounds for a sale.
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 3, "height": 3},
                                     {"id": "MG_Shed", "type": "Personal", "width": 1, "height": 1}])");
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [{"x": 1, "y": 1, "merge_object_id": "MO_Seed2"}]})");
    Start();
    const MergeObjectPtr hive = Put("MO_Hive", {0, 0});
    Put("MO_Seed1", {2, 0});
    Put("MO_Seed1", {2, 2});
    Put("MO_Leaf1", {0, 2});
    const auto price = Board().GetTotalSellPriceInGrid("MG_Home");
    ASSERT_FALSE(price.HasError());
    EXPECT_THAT(price.Response.Keys(), ElementsAre("", "R_IdleCurrency"));
    // The hive adds nothing to this currency: after its sale and that of the rest, the balance is
    // the same 4.
    EXPECT_EQ(price.Response.Find("R_IdleCurrency")->Quantity, 4);
    EXPECT_TRUE(Board().GetTotalSellPriceInGrid("MG_Barn").HasError(MergeErrors::GridNotFound));

    const std::pair<GridCoordinates, MergeErrors> refusals[] = {{{3, 0}, MergeErrors::GridCoordinateOutOfBounds},
                                                                {{1, 0}, MergeErrors::GridCellEmpty}};
    for (const auto& [cell, error] : refusals) EXPECT_TRUE(Board().SellMergeObject(cell, 0).HasError(error));
    EXPECT_TRUE(Board().SellMergeObject({0, 0}, 2).HasError(MergeErrors::GridIndexOutOfBounds));

    Signals.clear();
    ASSERT_FALSE(Board().SellMergeObject({0, 0}, 0).HasError());
    EXPECT_EQ(Game().Spawners.GetSpawnerByGuid(hive->SpawnerGuid), nullptr);
    EXPECT_THAT(SignalsOf(TagEvent::MergeObjectSold), ElementsAre(ElementsAre("MO_Hive")));
    EXPECT_EQ(Reported("MergeObjectSold"), R"({"Id":"MO_Hive"})");

    // Everything goes, the layout's object too, in the order of the cells.
    Signals.clear();
    EXPECT_TRUE(Board().SellAllItemsInGrid("MG_Barn").HasError(MergeErrors::GridNotFound));
    ASSERT_FALSE(Board().SellAllItemsInGrid("MG_Home").HasError());
    // The objects go row by row, not in the order they were put: (2, 0), (1, 1), (0, 2), (2, 2).
    EXPECT_THAT(SignalsOf(TagEvent::MergeObjectSold), ElementsAre(ElementsAre("MO_Seed1"), ElementsAre("MO_Seed2"),
                                                                  ElementsAre("MO_Leaf1"), ElementsAre("MO_Seed1")));
    EXPECT_EQ(Balance("R_IdleCurrency"), 4);
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));
}

TEST_F(StorageTest, WhatTheActiveTasksNeed) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed2:1"}],
                                     "Errand": [{"id": "E1", "task_type": "Repeat"}]})");
    Start();
    // Chores is not started by hand; it is expected to be active once this message is out. Errand
    // is started explicitly below.
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Game().TaskChains.StartTaskChain("Errand", RewardContext::None, /*notify=*/false);

    // Only levels above Seed2 in its own chain count: the required level itself is not higher, and
    // Leaf2 belongs to another chain.
    const std::pair<const char*, bool> above[] = {{"MO_Seed1", false}, {"MO_Seed2", false}, {"MO_Seed3", true},
                                                  {"MO_Seed4", true},  {"MO_Leaf2", false}, {"MO_Nothing", false}};
    for (const auto& [id, isAbove] : above) EXPECT_EQ(Board().IsHigherThanActiveTaskRequirement(id), isAbove) << id;

    EXPECT_EQ(Board().GetMergeObjectDefinitionForActiveTaskCost("Chores").Response->Id, "MO_Seed2");
    // An active task without an object in its cost and a chain that does not exist fail
    // differently, the latter with the task chain service's own code.
    EXPECT_TRUE(Board().GetMergeObjectDefinitionForActiveTaskCost("Errand").HasError(
        MergeErrors::MergeObjectDefinitionNotDefined));
    EXPECT_TRUE(Board().GetMergeObjectDefinitionForActiveTaskCost("Unknown").HasError(
        ITaskChainService::ErrorCodes::TaskChainIdInvalid));
}

} // namespace
} // namespace vallowyn
