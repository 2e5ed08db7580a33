/*
 * Runs the merge samples through the shared saved-model tests and exercises a MergeGrid together
 * with its object list. The grid tests build a small board, place or lock cells, and then check
 * which cells a search returns and which objects end up seated. Cell indexes run along a row
 * first, so on a board 5 wide the cell {2, 1} has index 1 * 5 + 2 = 7.
 */
#include "contracts/SavedModels.h"
#include "contracts/merge/MergeModel.h"
#include "contracts/merge/SpawnerModel.h"

namespace vallowyn {
namespace {

// The empty object in "Locks" has to stay in the list as an empty object, so reading must not skip
// it.
INSTANTIATE_TEST_SUITE_P(
    Merge, SavedModel,
    testing::Values(
        Saved<MergeObjectModel>(R"({"Guid": "g1", "DefinitionId": "MO_Acorn2", "Index": 7, "HighestLevelAchieved": 2,
            "IsMovable": true, "isClone": true, "remainingTime": 2.5, "SpawnerGuid": "s1"})"),
        Saved<MergeModel>(R"({
            "MergeGridModels": [{"Index": 1, "MergeObjects": [{"Guid": "g1", "Index": 3}], "Locks": [{"X": 1, "Y": 2}, {}]}],
            "Storage": {"Items": [{"Guid": "g2"}], "UnlockedCells": 4},
            "overflowStacks": {"Personal": ["MO_Wild", "MO_Acorn1"], "Social": []},
            "newMergeObjectsInGrid": [2], "CloneSpawnCooldownInSeconds": -12.5,
            "HasObjectEverBeenAddedToOverflow": true})"),
        Saved<SpawnerModel>(R"({"Guid": "s1", "DefinitionId": "S_Bush", "amountUsed": 2, "maxCharge": 6})")),
    NameOfModel);

// A board of its own, with the list that it keeps in step.
struct MergeGridTest : LoopTest {
    std::vector<int> FreeAround(GridCoordinates origin, AdjacentType reach, bool includeLocked = false) const {
        std::vector<int> indexes;
        for (const auto& cell : Grid.GetAdjacentCells(origin, includeLocked, reach)) indexes.push_back(cell->Index);
        return indexes;
    }

    // Must be declared before Grid, because members are built in this order and Grid receives the
    // list in its constructor.
    MergeObjectList Objects;
    MergeGrid Grid{Objects};
};

TEST_F(MergeGridTest, FindsFreeCellsNearestFirstAndThenInIndexOrder) {
    Grid.Build(0, 7, 7);
    EXPECT_THAT(FreeAround({0, 0}, AdjacentType::Burst1), testing::ElementsAre(1, 7, 8));
    // The order follows straight-line distance. From the corner, cell 8 at {1, 1} is about 1.4
    // away and comes before cells 2 and 14, which are 2 away. Cells at equal distance, such as 9
    // and 15, go by index.
    EXPECT_THAT(FreeAround({0, 0}, AdjacentType::Burst2), testing::ElementsAre(1, 7, 8, 2, 14, 9, 15, 16));
    // The origin itself is left out: 3 * 3 - 1 = 8, 5 * 5 - 1 = 24 and 7 * 7 - 1 = 48.
    EXPECT_EQ(FreeAround({3, 3}, AdjacentType::Burst1).size(), 8);
    EXPECT_EQ(FreeAround({3, 3}, AdjacentType::Burst2).size(), 24);
    EXPECT_EQ(FreeAround({3, 3}, AdjacentType::AnyOpenSpace).size(), 48);
}

TEST_F(MergeGridTest, SearchesPassOverLockedCellsButFillingDoesNot) {
    Grid.Build(0, 3, 1);
    Grid.GetCells()[0]->Locked.Set(true);
    Grid.AddToCell(std::make_shared<MergeObjectModel>(), {2, 0});

    // Cell 0 is locked and cell 2 is taken. Cell 1 is free but is the origin, which a search does
    // not offer.
    EXPECT_EQ(Grid.GetClosestAvailableCell({1, 0}), nullptr);
    EXPECT_THAT(FreeAround({1, 0}, AdjacentType::Burst1, /*includeLocked=*/true), testing::ElementsAre(0));
    EXPECT_EQ(Grid.AddToNextAvailableCell(std::make_shared<MergeObjectModel>()), (GridCoordinates{0, 0}));
    EXPECT_EQ(Grid.AddToNextAvailableCell(std::make_shared<MergeObjectModel>()), (GridCoordinates{1, 0}));
    EXPECT_EQ(Grid.AddToNextAvailableCell(std::make_shared<MergeObjectModel>()), std::nullopt);
    // One object was placed by coordinates and two by filling; the one that found no room was not
    // added to the list.
    EXPECT_EQ(Objects.size(), 3);
}

TEST_F(MergeGridTest, SeatsEachSavedObjectWhoseCellExistsAndIsFree) {
    // The board has cells 0 to 9. The first object takes cell 7, the second finds it occupied, and
    // 10 and -1 name no cell. The three unseated objects still stay in the list, so they are not
    // lost from the save.
    Objects = FromJson<MergeObjectList>(R"([{"Index": 7}, {"Index": 7}, {"Index": 10}, {"Index": -1}])");
    Grid.Build(2, 5, 2);

    EXPECT_EQ(Grid.GetMergeObjectByCoordinates({2, 1}), Objects[0]);
    EXPECT_EQ(Objects[0]->GridIndex, 2);
    EXPECT_EQ(std::ranges::count_if(Objects, [this](const auto& object) { return Grid.Holds(object); }), 1);
    EXPECT_EQ(Objects.size(), 4);
}

} // namespace

} // namespace vallowyn
