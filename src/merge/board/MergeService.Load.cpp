// Building the boards from a save or for a new game, and opening their locked cells.

#include "merge/board/MergeService.h"

#include <algorithm>
#include <array>
#include <utility>

#include "contracts/progression/IPlayerConditions.h"
#include "core/json/JsonConverter.h"

namespace vallowyn {
namespace {

std::array<GridCoordinates, 4> SideNeighbours(GridCoordinates cell) {
    return {{{cell.X, cell.Y - 1}, {cell.X - 1, cell.Y}, {cell.X + 1, cell.Y}, {cell.X, cell.Y + 1}}};
}

void Unlock(MergeGridModel& grid, MergeGridCell& cell) {
    std::erase(grid.Locks, cell.Coordinates);
    cell.Locked.Set(false);
}

} // namespace

void MergeService::LoadStaticData(const StaticDataContext& staticData) {
    _catalog = MergeCatalog(staticData);
}

Task<> MergeService::LoadUserData(std::string userDataJson) {
    const auto saved = JsonConverter::Deserialize<std::shared_ptr<MergeModel>>(userDataJson);
    if (!saved) throw JsonError("The saved merge boards are empty.");
    BeginWith(saved);

    std::erase(_model->Storage->Items, nullptr);
    for (const MergeObjectPtr& stored : _model->Storage->Items) _objectsByGuid[stored->Guid] = stored;
    for (const auto& grid : _grids) {
        RestoreObjects(*grid);
        RestoreLocks(*grid);
    }
    co_return;
}

Task<> MergeService::CreateDefaultUserData() {
    BeginWith(std::make_shared<MergeModel>());
    for (const auto& grid : _grids) LayOut(*grid);
    co_return;
}

// The spawners' section is read after this one, and a new game empties it, so a new board's spawners wait for now.
Task<> MergeService::PostLoadUserData() {
    for (const MergeObjectPtr& object : std::exchange(_laidOutSpawners, {})) {
        if (GridHolding(object)) AssignSpawner(*object);
    }
    UnlockCellsByPlayerCondition();
    co_return;
}

std::string MergeService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

// Forgets the last game, and gives the model whatever it lacks: a storage, the stacks, and each defined board.
void MergeService::BeginWith(std::shared_ptr<MergeModel> model) {
    _model = std::move(model);
    _grids.clear();
    _objectsByDefinitionId.clear();
    _objectsByGuid.clear();
    _clones.clear();
    _laidOutSpawners.clear();

    auto& boards = _model->MergeGridModels;
    boards.resize(std::max(boards.size(), _catalog.Grids().size()));
    for (int index = 0; const auto& definition : _catalog.Grids()) {
        auto& grid = boards[index];
        if (!grid) grid = std::make_shared<MergeGridModel>();
        std::erase(grid->MergeObjects, nullptr);
        grid->Init(index++, definition);
        _grids.push_back(grid);
    }

    if (!_model->Storage)
        _model->Storage = std::make_shared<MergeStorageModel>(_catalog.Storage().InitiallyUnlockedSlots);
    _model->InitStacks();
    _model->LateBind();
}

void MergeService::RestoreObjects(const MergeGridModel& grid) {
    for (const MergeObjectPtr& object : grid.MergeObjects) {
        _objectsByDefinitionId[object->DefinitionId].push_back(object);
        if (!object->Guid.empty()) _objectsByGuid[object->Guid] = object;
        if (object->IsClone.Value()) _clones.push_back(object);
    }
}

// The save says which cells are locked, and the layout what opens them.
void MergeService::RestoreLocks(MergeGridModel& grid) {
    for (const GridCoordinates coords : grid.Locks) {
        if (const MergeGridCellPtr cell = grid.CellGrid.GetCellByCoordinates(coords)) cell->Locked.Set(true);
    }
    for (const auto& item : _catalog.LayoutOf(*grid.Definition)) {
        const MergeGridCellPtr cell = grid.CellGrid.GetCellByCoordinates({item->X, item->Y});
        if (cell && cell->Locked.Value()) cell->PlayerCondition = item->PlayerCondition;
    }
}

void MergeService::LayOut(MergeGridModel& grid) {
    for (const auto& item : _catalog.LayoutOf(*grid.Definition)) {
        const MergeGridCellPtr cell = grid.CellGrid.GetCellByCoordinates({item->X, item->Y});
        if (!cell || cell->Locked.Value()) continue;
        if (item->MergeObjectId.empty() && item->PlayerCondition.empty()) continue;

        // The player does not own a layout's object yet, so it is neither announced nor discovered.
        if (!item->MergeObjectId.empty()) {
            const MergeObjectPtr object = NewObject(item->MergeObjectId, /*isMovable=*/false);
            PutOnGrid(grid, object, cell->Coordinates);
            _laidOutSpawners.push_back(object);
        }
        cell->PlayerCondition = item->PlayerCondition;
        cell->Locked.Set(true);
        grid.Locks.push_back(cell->Coordinates);
    }

    // One ring around the free cells opens at once. The list is a copy, so that ring opens no second one.
    for (const MergeGridCellPtr& cell : grid.CellGrid.GetUnlockedCells())
        TryUnlockAdjacentCells(grid, cell->Coordinates);
}

void MergeService::TryUnlockAdjacentCells(MergeGridModel& grid, GridCoordinates origin) {
    for (const GridCoordinates coords : SideNeighbours(origin)) {
        const MergeGridCellPtr cell = grid.CellGrid.GetCellByCoordinates(coords);
        if (cell && cell->Locked.Value() && _conditions.MeetsConditions(cell->PlayerCondition)) Unlock(grid, *cell);
    }
}

void MergeService::UnlockCellsByPlayerCondition() {
    for (const auto& grid : _grids) {
        std::vector<MergeGridCellPtr> earned;
        for (const GridCoordinates coords : grid->Locks) {
            const MergeGridCellPtr cell = grid->CellGrid.GetCellByCoordinates(coords);
            if (cell && !cell->PlayerCondition.empty() && _conditions.MeetsConditions(cell->PlayerCondition)) {
                earned.push_back(cell);
            }
        }
        for (const MergeGridCellPtr& cell : earned) Unlock(*grid, *cell);
    }
}

} // namespace vallowyn
