/*
 * Checks what the board writes into a save, what it makes up when a save lacks it, and when locked
 * cells open. A cell with a player condition opens once the condition is met, and a layout's cell
 * without one opens at the start if it lies beside a free cell, or later through a merge beside
 * it. Only neighbours that share a side count. The layouts are set before Start(), and Picture()
 * then shows each lock as "#".
 */
#include <string>

#include "merge/BoardTest.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class LoadTest : public BoardTest {
protected:
    // Loads into the running game, without a restart, and waits until the load is done, so that
    // the checks after it see the new board.
    void Load(const std::string& json) { Await(Board().LoadUserData(json)); }

    void LevelUp() {
        // The experience is granted first and the levels are then taken one by one. If a level is
        // refused, the assertion leaves this helper, so the loop cannot run forever; the test
        // itself goes on.
        Grant("RR:G:PlayerXP:XP:1000");
        while (Game().ContextualPlayer.GetPlayer()->Level.Value() < 2) ASSERT_TRUE(Game().ContextualPlayer.LevelUp());
    }

    // The layout is the inside of the board's array: cell objects parted by commas, or nothing. It
    // must be called before Start().
    void OneBoard(int width, int height, const std::string& layout) {
        Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": )" + std::to_string(width) +
                                         R"(, "height": )" + std::to_string(height) + "}]");
        Sheet("MergeGridCellDefinition", R"({"MG_Home": [)" + layout + "]}");
    }
};

TEST_F(LoadTest, ASaveLeavesDefaultsOutAndReadsThemBack) {
    Start();
    // Put leaves a level of 1, as the leaf's entry below shows. Setting it to 0 makes it a
    // default, which the save leaves out.
    Put("MO_Seed1", {0, 0})->HighestLevelAchieved = 0;
    Put("MO_Leaf1", {2, 1});
    const std::string saved = Board().GetDataForPersistence();
    // The seed's entry lacks both Index and HighestLevelAchieved, as both are 0; the leaf has 1 *
    // 3 + 2 = 5 and 1. Empty lists are written all the same. The whole text is compared, so a
    // renamed or reordered key fails here.
    EXPECT_EQ(saved, R"({"MergeGridModels":[{"MergeObjects":[)"
                     R"({"Guid":")" +
                         At({0, 0})->Guid +
                         R"(","DefinitionId":"MO_Seed1","IsMovable":true},)"
                         R"({"Guid":")" +
                         At({2, 1})->Guid +
                         R"(","DefinitionId":"MO_Leaf1","Index":5,)"
                         R"("HighestLevelAchieved":1,"IsMovable":true}],"Locks":[]}],)"
                         R"("Storage":{"Items":[],"UnlockedCells":2},"overflowStacks":{"Personal":[],"Social":[]},)"
                         R"("newMergeObjectsInGrid":[0]})");

    Restart();
    EXPECT_EQ(Board().GetDataForPersistence(), saved);
    EXPECT_EQ(At({0, 0})->HighestLevelAchieved, 0);
    EXPECT_EQ(At({0, 0})->Index, 0);
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . .", ". . Leaf1", ". . ."));
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Leaf1"), 1);
    EXPECT_EQ(Board().GetByGuid(At({2, 1})->Guid).Response, At({2, 1}));
}

TEST_F(LoadTest, WhatASaveLacksIsMadeUp) {
    Sheet("MergeGridCellDefinition",
          (std::string(R"({"MG_Home": [{"x": 1, "y": 0, "player_condition": ")") + LevelTwo + R"("}]})"));
    Start();
    // A lock without Y is in row 0, so the first one is (1, 0). The second, x = 7, lies outside
    // the 3 × 3 board and is dropped.
    Load(R"({"MergeGridModels": [{"Locks": [{"X": 1}, {"X": 7}]}], "overflowStacks": {"Personal": ["MO_Seed1"]}})");

    const auto model = Board().GetMergeModel().Response;
    EXPECT_THAT(Stack(MergeType::Personal), ElementsAre("MO_Seed1"));
    EXPECT_THAT(Stack(MergeType::Social), ElementsAre());
    EXPECT_THAT(model->NewMergeObjectsInGrid, ElementsAre(0));
    EXPECT_EQ(Board().GetTotalUnlockedCellsInStorage(), 2);
    EXPECT_TRUE(Board().GetStorageItems().empty());
    EXPECT_THAT(Picture(), ElementsAre(". .# .", ". . .", ". . ."));
    // The save holds only the lock's coordinates. The condition comes from the cell's row in the
    // sheet.
    EXPECT_THAT(Grid().CellGrid.GetCellByCoordinates({1, 0})->PlayerCondition, testing::HasSubstr("PlayerLevel"));
    EXPECT_TRUE(Grid().IsVisible.Value());
}

TEST_F(LoadTest, ANewGameOpensTheLockedCellsBesideFreeOnesWhoseConditionsAreMet) {
    OneBoard(3, 1,
             std::string(R"({"x": 0, "y": 0, "merge_object_id": "MO_Seed1"},
                           {"x": 2, "y": 0, "merge_object_id": "MO_Seed1", "player_condition": ")") +
                 LevelTwo + R"("})");
    Start();
    // Both seeds lie beside the free cell (1, 0), but the right one also asks for level 2, which a
    // new player has not reached.
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . Seed1#"));
    EXPECT_FALSE(At({0, 0})->IsMovable);
    EXPECT_EQ(At({0, 0})->HighestLevelAchieved, 0);
    EXPECT_THAT(Grid().Locks, ElementsAre(GridCoordinates{2, 0}));
    EXPECT_EQ(Board().GetTotalNewItemsNotificationQuantity(), 0);

    // Conditions are looked at again after each level.
    Board().UnlockCellsByPlayerCondition();
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . Seed1#"));
    // Reaching the level opens the cell by itself; the test makes no further call to
    // UnlockCellsByPlayerCondition.
    LevelUp();
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . Seed1"));
    EXPECT_FALSE(At({2, 0})->IsMovable);
    Restart();
    EXPECT_THAT(Picture(), ElementsAre("Seed1 . Seed1"));
}

// Of a column, the layout's first object opens at once; the next opens when a merge lands beside it.
TEST_F(LoadTest, AMergeOpensTheSideNeighboursOfItsTarget) {
    OneBoard(1, 4,
             R"({"x": 0, "y": 1, "merge_object_id": "MO_Seed1"}, {"x": 0, "y": 2, "merge_object_id": "MO_Seed1"},
                {"x": 0, "y": 3, "merge_object_id": "MO_Leaf1"})");
    Start();
    // Only (0, 1) lies beside the free cell (0, 0). Opening it does not carry on to (0, 2),
    // because (0, 1) is open but occupied.
    EXPECT_THAT(Picture(), ElementsAre(".", "Seed1", "Seed1#", "Leaf1#"));

    // Two objects of the layout open nothing, and a merge never opens its own cell.
    ASSERT_FALSE(Board().MergeObjects({0, 1}, {0, 2}, 0).HasError());
    EXPECT_THAT(Picture(), ElementsAre(".", ".", "Seed2#", "Leaf1#"));
    // The new seed was not part of the layout, so this merge does open what lies beside its
    // target, the leaf on (0, 3). The target (0, 2) keeps its lock.
    Put("MO_Seed2", {0, 1});
    ASSERT_FALSE(Board().MergeObjects({0, 1}, {0, 2}, 0).HasError());
    EXPECT_THAT(Picture(), ElementsAre(".", ".", "Seed3#", "Leaf1"));
    EXPECT_THAT(Grid().Locks, ElementsAre(GridCoordinates{0, 2}));
}

TEST_F(LoadTest, OnlySideNeighboursOpenAndOnlyAMergeOpensACellWithoutCondition) {
    const std::string shut = std::string(R"(, "player_condition": ")") + LevelTwo + R"("})";
    OneBoard(2, 2,
             R"({"x": 1, "y": 0)" + shut + R"(, {"x": 0, "y": 1)" + shut +
                 R"(, {"x": 1, "y": 1, "merge_object_id": "MO_Leaf1"})");
    Start();
    // The leaf on (1, 1) has no condition, but it touches the free cell (0, 0) only at a corner,
    // and both of its side neighbours are locked.
    EXPECT_THAT(Picture(), ElementsAre(". .#", ".# Leaf1#"));
    Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {0, 1});
    // The target's side neighbours (1, 0) and (0, 1) still wait for level 2, so a merge does not
    // override a condition that is not met.
    Board().MergeObjects({0, 1}, {0, 0}, 0);
    Board().UnlockCellsByPlayerCondition();
    EXPECT_THAT(Picture(), ElementsAre("Seed2 .#", ".# Leaf1#"));
    LevelUp();
    // The leaf now has two open, empty neighbours and still stays locked, since a new level opens
    // only cells that have a condition.
    EXPECT_THAT(Picture(), ElementsAre("Seed2 .", ". Leaf1#"));
}

} // namespace
} // namespace vallowyn
