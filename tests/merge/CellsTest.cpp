/*
 * Checks how a board turns coordinates into cells, searches for free cells around an origin, and
 * looks objects up by cell and by guid; the last test covers the random generator that the game
 * shares. Sheets are set before Start(), since the board takes its size and locks from them. After
 * that the tests change the board through its service and read the result from the cell grid or
 * from Picture(). A lookup by guid and a place on a cell are separate things here, and two tests
 * hold them apart.
 */
#include <set>
#include <string>
#include <vector>

#include "contracts/economy/RewardDefinitions.h"
#include "merge/BoardTest.h"
#include "merge/RandomGenerator.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using MergeErrors = IMergeService::ErrorCodes;

class CellsTest : public BoardTest {
protected:
    // Keeps the order in which the cells came, so an ElementsAre check on the result fixes the
    // order of the search as well as its reach.
    static std::vector<std::string> Cells(const std::vector<MergeGridCellPtr>& cells) {
        std::vector<std::string> found;
        for (const MergeGridCellPtr& cell : cells) found.push_back(cell->Coordinates.ToString());
        return found;
    }
};

TEST_F(CellsTest, CoordinatesAndTheBoundsOfABoard) {
    // Cells are numbered row by row, y * width + x: on a board 5 wide, (2, 1) is 1 * 5 + 2 = 7.
    EXPECT_EQ((GridCoordinates{2, 1}).ToIndex(5), 7);
    EXPECT_EQ(GridCoordinates::FromIndex(7, 5), (GridCoordinates{2, 1}));
    EXPECT_EQ((GridCoordinates{2, 1}).ToString(), "(2, 1)");
    EXPECT_NE((GridCoordinates{2, 1}), (GridCoordinates{1, 2}));

    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 4, "height": 2}])");
    Start();
    // On a 4 × 2 board x runs from 0 to 3 and y from 0 to 1, and each of these breaks one bound by
    // one. A check of the index alone would let (4, 0) through, as 0 * 4 + 4 = 4 is the cell (0,
    // 1).
    for (const GridCoordinates outside : {GridCoordinates{4, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_TRUE(Board().GetMergeObjectAtCoordinates(outside, 0).HasError(MergeErrors::GridCoordinateOutOfBounds))
            << outside.ToString();
    }
    Put("MO_Seed1", {3, 1});
    EXPECT_EQ(At({3, 1})->Index, 7);
    // An empty cell within the bounds is no error. It answers null, so callers must check both the
    // error and the object.
    EXPECT_EQ(Board().GetMergeObjectAtCoordinates({0, 1}, 0).Response, nullptr);
    EXPECT_TRUE(Board().GetMergeObjectAtCoordinates({0, 0}, 1).HasError(MergeErrors::GridIndexOutOfBounds));
    EXPECT_TRUE(Board().GetGrid(-1).HasError(MergeErrors::GridIndexOutOfBounds));
    EXPECT_TRUE(Board().GetGrid(1).HasError(MergeErrors::GridIndexOutOfBounds));
    EXPECT_TRUE(Board().GetGrid("x").HasError(MergeErrors::GridNotFound));
    EXPECT_EQ(Board().GetGrid("MG_Home").Response, Board().GetGrid(0).Response);
    EXPECT_EQ(Grid().Definition->GetGridSize(), 8);
}

// Nearest first; at equal distances, in the order of the cells.
TEST_F(CellsTest, FreeCellsAreFoundWithinTheirReach) {
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 7, "height": 7}])");
    Start();
    const MergeGrid& cells = Grid().CellGrid;
    // (1, 0) and (0, 1) are equally near, and row order puts (1, 0) first; the diagonal comes
    // last. The false leaves locked cells out.
    EXPECT_THAT(Cells(cells.GetAdjacentCells({0, 0}, false, AdjacentType::Burst1)),
                ElementsAre("(1, 0)", "(0, 1)", "(1, 1)"));
    // Burst2 reaches two cells each way. In the corner that leaves a 3 × 3 square without the
    // origin, 9 - 1 = 8; in the middle it is 5 × 5 - 1 = 24. AnyOpenSpace takes the whole board,
    // 49 - 1 = 48.
    EXPECT_EQ(cells.GetAdjacentCells({0, 0}, false, AdjacentType::Burst2).size(), 8);
    EXPECT_EQ(cells.GetAdjacentCells({3, 3}, false, AdjacentType::Burst1).size(), 8);
    EXPECT_EQ(cells.GetAdjacentCells({3, 3}, false, AdjacentType::Burst2).size(), 24);
    EXPECT_EQ(cells.GetAdjacentCells({3, 3}, false, AdjacentType::AnyOpenSpace).size(), 48);
    EXPECT_EQ(cells.GetClosestAvailableCell({0, 0})->Coordinates, (GridCoordinates{1, 0}));

    // An occupied cell drops out, and no cell from further away takes its place.
    Put("MO_Pill", {1, 0});
    EXPECT_THAT(Cells(cells.GetAdjacentCells({0, 0}, false, AdjacentType::Burst1)), ElementsAre("(0, 1)", "(1, 1)"));
}

TEST_F(CellsTest, TheClosestFreeCellIsNeverTheOriginNorLocked) {
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 2, "height": 2}])");
    Sheet("MergeGridCellDefinition",
          std::string(R"({"MG_Home": [{"x": 1, "y": 1, "player_condition": ")") + LevelTwo + R"("}]})");
    Start();
    Put("MO_Pill", {1, 0});
    Put("MO_Pill", {0, 1});
    // The origin is empty here and (1, 1) is empty but locked, and neither will do. The answer is
    // then null, which a caller must expect even while the board has empty cells.
    EXPECT_EQ(Grid().CellGrid.GetClosestAvailableCell({0, 0}), nullptr);
    EXPECT_THAT(Cells(Grid().CellGrid.GetAdjacentCells({0, 0}, true, AdjacentType::Burst1)), ElementsAre("(1, 1)"));
    // Unlocked says nothing about free: (1, 0) and (0, 1) are listed although each holds an
    // object.
    EXPECT_THAT(Cells(Grid().CellGrid.GetUnlockedCells()), ElementsAre("(0, 0)", "(1, 0)", "(0, 1)"));
}

TEST_F(CellsTest, OfTwoSavedObjectsOnOneCellOnlyTheFirstStandsThere) {
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 2, "height": 1}])");
    Start();
    // Index 1 is the cell (1, 0) on a board 2 wide, and both objects claim it. The order in the
    // save decides, so "a" gets the cell.
    Await(Board().LoadUserData(R"({"MergeGridModels": [{"MergeObjects": [
        {"Guid": "a", "DefinitionId": "MO_Seed1", "Index": 1, "IsMovable": true},
        {"Guid": "b", "DefinitionId": "MO_Leaf1", "Index": 1, "IsMovable": true}]}]})"));
    EXPECT_THAT(Picture(), ElementsAre(". Seed1"));
    EXPECT_TRUE(Grid().IsFull());
    const MergeObjectPtr beaten = Board().GetByGuid("b").Response;
    ASSERT_TRUE(beaten);
    // The second object is known by its guid but stands on no cell. Removing it has to fail,
    // because clearing the cell at its index would take away the Seed1 that stands there.
    EXPECT_TRUE(Board().RemoveMergeObjectFromGrid(beaten).HasError(MergeErrors::MergeObjectNotFound));
    EXPECT_THAT(Picture(), ElementsAre(". Seed1"));
}

// The guid index keeps what has gone until the next load, so that a clone can be bought after its time.
TEST_F(CellsTest, AnObjectIsFoundByItsGuidUntilTheNextLoad) {
    Start();
    const MergeObjectPtr first = Put("MO_Seed1", {0, 0});
    Put("MO_Seed1", {1, 0});
    Board().MergeObjects({0, 0}, {1, 0}, 0);
    EXPECT_EQ(Board().GetByGuid(first->Guid).Response, first);
    EXPECT_TRUE(Board().RemoveMergeObjectFromGrid(first).HasError(MergeErrors::MergeObjectNotFound));
    // The load builds the guid index from the objects that were saved, so the dragged seed is gone
    // from it, while the merged object on (1, 0) is found again.
    Restart();
    EXPECT_TRUE(Board().GetByGuid(first->Guid).HasError(MergeErrors::MergeObjectNotFound));
    EXPECT_EQ(Board().GetByGuid(At({1, 0})->Guid).Response, At({1, 0}));
    EXPECT_TRUE(Board().GetMergeObjectModelsByDefinitionId("MO_Nothing").empty());
    EXPECT_EQ(Board().GetMergeObjectDefinition("MO_Nothing"), nullptr);
    EXPECT_EQ(Board().GetMergeObjectRarity("MO_Seed3")->Id, "RR_Special");
}

// Both ends are included in the shared generator's integer range, unlike the engine's own.
TEST_F(CellsTest, TheSharedRandomRangesIncludeBothEnds) {
    Start();
    IRandomGenerator& random = Game().RandomNumbers;
    random.SetSeed(7);
    std::set<int> drawn;
    std::set<int> indexes;
    for (int draw = 0; draw < 400; ++draw) {
        EXPECT_EQ(random.GetRange(3, 3), 3);
        // With the bounds the wrong way round, the first argument comes back.
        EXPECT_EQ(random.GetRange(5, 2), 5);
        drawn.insert(random.GetRange(1, 4));
        indexes.insert(random.GetRange(0, 2));
        const float fraction = random.GetRange(0.0f, 1.0f);
        EXPECT_GE(fraction, 0);
        EXPECT_LE(fraction, 1);
    }
    EXPECT_THAT(drawn, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(indexes, ElementsAre(0, 1, 2));
    // The same seed repeats the same draws. CloneTest relies on this when it seeds, draws to
    // foresee whether a clone drops, and seeds again before the merge.
    random.SetSeed(7);
    const int first = random.GetRange(0, 1'000'000);
    random.SetSeed(7);
    EXPECT_EQ(random.GetRange(0, 1'000'000), first);
}

} // namespace
} // namespace vallowyn
