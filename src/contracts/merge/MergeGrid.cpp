/*
 * Keeps a board's cells and the list of objects standing on them in step. Build makes the cells
 * and seats the objects already listed, so it has to run before any lookup or placement. After
 * that, adding and removing update the list and the cell together, and the searches read only the
 * cells. An object's Index, Coordinates and GridIndex repeat its place and are written here when
 * it is seated.
 */
#include "contracts/merge/MergeGrid.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/collections/Sorting.h"

namespace vallowyn {
namespace {

int SquaredDistance(GridCoordinates from, GridCoordinates to) {
    const int across = to.X - from.X;
    const int down = to.Y - from.Y;
    return across * across + down * down;
}

// Squares are compared, so no root is needed. Burst1 allows up to 2: a diagonal step (1, 1) gives
// 2 and is in, (2, 0) gives 4 and is out. Burst2 allows up to 8: (2, 2) is in, (3, 0) gives 9 and
// is out.
bool IsWithinReach(int squaredDistance, AdjacentType reach) {
    if (reach == AdjacentType::Burst1) return squaredDistance <= SquaredDistance({0, 0}, {1, 1});
    if (reach == AdjacentType::Burst2) return squaredDistance <= SquaredDistance({0, 0}, {2, 2});
    return true;
}

} // namespace

void MergeGrid::Build(int gridIndex, int width, int height) {
    _gridIndex = gridIndex;
    _width = std::max(width, 0);
    _height = std::max(height, 0);

    _cells.clear();
    for (int index = 0; index < _width * _height; ++index) {
        _cells.push_back(std::make_shared<MergeGridCell>(index, GridCoordinates::FromIndex(index, _width)));
    }

    // Index decides the place and Coordinates follow from it: on a board 5 wide, index 7 becomes
    // (2, 1). An object whose index is off the board or whose cell is taken gets no cell but stays
    // in the list; the earlier one in the list keeps the cell.
    for (const MergeObjectPtr& object : _objects) {
        if (object->Index < 0 || object->Index >= std::ssize(_cells)) continue;
        MergeGridCell& cell = *_cells[object->Index];
        if (!cell.IsEmpty()) continue;
        object->GridIndex = _gridIndex;
        object->Coordinates = cell.Coordinates;
        cell.AttachedModel.Set(object);
    }
}

std::vector<MergeGridCellPtr> MergeGrid::GetUnlockedCells() const {
    std::vector<MergeGridCellPtr> unlocked = _cells;
    std::erase_if(unlocked, [](const MergeGridCellPtr& cell) { return cell->Locked.Value(); });
    return unlocked;
}

bool MergeGrid::IsCoordinatesOutOfBounds(GridCoordinates coords) const {
    return coords.X < 0 || coords.Y < 0 || coords.X >= _width || coords.Y >= _height;
}

MergeGridCellPtr MergeGrid::GetCellByCoordinates(GridCoordinates coords) const {
    // The bounds test must look at X and Y apart. On a board 5 wide, (5, 0) has index 5, which is
    // the cell (0, 1), so a test of the index alone would let it through.
    return IsCoordinatesOutOfBounds(coords) ? nullptr : _cells[coords.ToIndex(_width)];
}

MergeObjectPtr MergeGrid::GetMergeObjectByCoordinates(GridCoordinates coords) const {
    return IsCoordinatesOutOfBounds(coords) ? nullptr : _cells[coords.ToIndex(_width)]->AttachedModel.Value();
}

// A removed object keeps its old coordinates, so the cell there must be asked whether it still has
// this very object.
bool MergeGrid::Holds(const MergeObjectPtr& object) const {
    return object && GetMergeObjectByCoordinates(object->Coordinates) == object;
}

std::vector<MergeGridCellPtr> MergeGrid::GetAdjacentCells(GridCoordinates origin, bool includeLocked,
                                                          AdjacentType reach) const {
    const auto distanceTo = [origin](const MergeGridCellPtr& cell) {
        return SquaredDistance(origin, cell->Coordinates);
    };

    std::vector<MergeGridCellPtr> cells;
    for (const MergeGridCellPtr& cell : _cells) {
        if (!cell->IsEmpty() || cell->Coordinates == origin) continue;
        if (cell->Locked.Value() && !includeLocked) continue;
        if (IsWithinReach(distanceTo(cell), reach)) cells.push_back(cell);
    }
    // The sort is stable, so cells equally far from the origin stay in row order and the choice of
    // the closest is repeatable.
    StableSortBy(cells, distanceTo);
    return cells;
}

MergeGridCellPtr MergeGrid::GetClosestAvailableCell(GridCoordinates origin) const {
    const auto cells = GetAdjacentCells(origin, /*includeLocked=*/false, AdjacentType::AnyOpenSpace);
    return cells.empty() ? nullptr : cells.front();
}

// The caller must pass a cell of this board that is empty, and take the object off its former cell
// first, as its Index is overwritten here.
void MergeGrid::AddToCell(MergeObjectPtr object, GridCoordinates coords) {
    object->GridIndex = _gridIndex;
    object->Coordinates = coords;
    object->Index = coords.ToIndex(_width);
    _objects.push_back(object);
    _cells.at(object->Index)->AttachedModel.Set(object);
}

std::optional<GridCoordinates> MergeGrid::AddToNextAvailableCell(MergeObjectPtr object) {
    const auto cell = std::ranges::find_if(_cells, &MergeGridCell::IsEmpty);
    if (cell == _cells.end()) return std::nullopt;
    const GridCoordinates coords = (*cell)->Coordinates;
    AddToCell(std::move(object), coords);
    return coords;
}

// Empties whatever cell Index names, so the object must be on this board. Taking the pointer by
// value keeps it valid while erase shifts the list, even if the caller passed an element of it.
void MergeGrid::RemoveFromCell(MergeObjectPtr object) {
    _cells.at(object->Index)->AttachedModel.Set(nullptr);
    std::erase(_objects, object);
}

} // namespace vallowyn
