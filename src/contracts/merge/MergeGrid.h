#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "contracts/merge/GridCoordinates.h"
#include "contracts/merge/MergeEnums.h"
#include "contracts/merge/MergeObjectModel.h"

namespace vallowyn {

// One cell of a merge board.
struct MergeGridCell {
    MergeGridCell(int index, GridCoordinates coordinates) : Index(index), Coordinates(coordinates) {}

    const int Index;
    const GridCoordinates Coordinates;
    ModelProperty<bool> Locked;
    // What must hold before a locked cell can open; empty when a merge next to it is enough.
    std::string PlayerCondition;
    // The object that stands here, or null.
    ModelProperty<MergeObjectPtr> AttachedModel;

    bool IsEmpty() const { return !AttachedModel.Value(); }
};

using MergeGridCellPtr = std::shared_ptr<MergeGridCell>;

// The cells of one board, kept in step with the board's list of objects. It knows geometry, and no rules.
class MergeGrid {
public:
    explicit MergeGrid(MergeObjectList& objects) : _objects(objects) {}
    MergeGrid(const MergeGrid&) = delete;
    MergeGrid& operator=(const MergeGrid&) = delete;

    // Makes the cells and stands each object on the cell of its Index. One whose cell is missing or taken gets none.
    void Build(int gridIndex, int width, int height);

    int GetGridIndex() const { return _gridIndex; }
    // In index order, like the unlocked ones.
    const std::vector<MergeGridCellPtr>& GetCells() const { return _cells; }
    std::vector<MergeGridCellPtr> GetUnlockedCells() const;

    bool IsCoordinatesOutOfBounds(GridCoordinates coords) const;
    // Both give null outside the board.
    MergeGridCellPtr GetCellByCoordinates(GridCoordinates coords) const;
    MergeObjectPtr GetMergeObjectByCoordinates(GridCoordinates coords) const;
    // Whether this very object stands where it says it does.
    bool Holds(const MergeObjectPtr& object) const;

    // The empty cells within reach, nearest first and then in index order. The origin is never among them.
    std::vector<MergeGridCellPtr> GetAdjacentCells(GridCoordinates origin, bool includeLocked,
                                                   AdjacentType reach) const;
    // The nearest empty, unlocked cell other than the origin, or null.
    MergeGridCellPtr GetClosestAvailableCell(GridCoordinates origin) const;

    // The cell must exist and be empty.
    void AddToCell(MergeObjectPtr object, GridCoordinates coords);
    // Takes the empty cell of lowest index, locked or not. On a full board the object is placed nowhere.
    std::optional<GridCoordinates> AddToNextAvailableCell(MergeObjectPtr object);
    // The object must stand on this board.
    void RemoveFromCell(MergeObjectPtr object);

private:
    MergeObjectList& _objects;
    std::vector<MergeGridCellPtr> _cells;
    int _gridIndex = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace vallowyn
