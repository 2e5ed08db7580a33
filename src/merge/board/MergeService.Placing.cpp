// Objects arrive on a board, and move about on it.

#include "merge/board/MergeService.h"

#include <numeric>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

// Chooses between the played board and the overflow stack. Callers must look at both parts of the
// answer: Ok with a null object means that a wildcard was put on its stack, and GridsOutOfSpace
// means that the object was kept on the stack, not dropped.
ServiceResponse<MergeObjectPtr> MergeService::AddMergeObjectToGrid(const std::string& definitionId,
                                                                   RewardContext context, bool wildCardToGrid,
                                                                   bool fromOverflowStack) {
    const MergeObjectDefinitionPtr definition = _catalog.Find(definitionId);
    if (!definition) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);

    // A wildcard waits until the player asks for it, which is no failure.
    if (definition->IsWildCard && !wildCardToGrid) {
        AddToOverflowStack(*definition, context);
        return Ok(nullptr);
    }
    if (AreGridsFull(definition->Type)) {
        AddToOverflowStack(*definition, context);
        return Error(ErrorCodes::GridsOutOfSpace);
    }

    // Counting before placing is sound because the checks in the overload below are already met
    // here: the definition was found, and AreGridsFull has ruled out a missing board, a wrong type
    // and a full one.
    if (!fromOverflowStack) ++_model->NewMergeObjectsInGrid[MergeModel::PlayedGridIndex];
    return AddMergeObjectToGrid(definitionId, MergeModel::PlayedGridIndex, context);
}

// Unlike the overload above, this one does not fall back on the overflow stack: when the board is
// full or the type is wrong, nothing is kept and the caller has only the error.
ServiceResponse<MergeObjectPtr> MergeService::AddMergeObjectToGrid(const std::string& definitionId, int gridIndex,
                                                                   RewardContext context) {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    if (gridIndex != MergeModel::PlayedGridIndex) return Error(ErrorCodes::GridLocked);
    if (grid->IsFull()) return Error(ErrorCodes::GridOutOfSpace);
    const MergeObjectDefinitionPtr definition = _catalog.Find(definitionId);
    if (!definition) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);
    if (definition->Type != grid->Definition->Type) return Error(ErrorCodes::MergeObjectTypeIncompatibleWithGrid);

    _telemetry.LogTelemetry(TagEvent::MergeObjectAdded,
                            {{"id", definitionId}, {"gridIndex", gridIndex}, {"context", context}});
    return Ok(CreateMergeObjectInGrid(*definition, *grid, std::nullopt));
}

// Needs no check for a full board, because the target cell itself must be empty. An occupied cell
// is an error here and is not cleared, so a caller that wants it cleared calls MakeRoomAt first,
// as Exhaust does.
ServiceResponse<MergeObjectPtr> MergeService::AddMergeObjectToGridCoordinates(const std::string& definitionId,
                                                                              int gridIndex, GridCoordinates coords) {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    if (gridIndex != MergeModel::PlayedGridIndex) return Error(ErrorCodes::GridLocked);
    // Bounds come before the lookup of the cell, so that the grid is not asked for coordinates it
    // does not have.
    if (grid->CellGrid.IsCoordinatesOutOfBounds(coords)) return Error(ErrorCodes::GridCoordinateOutOfBounds);
    if (grid->CellGrid.GetMergeObjectByCoordinates(coords)) return Error(ErrorCodes::GridCellNotEmpty);
    const MergeObjectDefinitionPtr definition = _catalog.Find(definitionId);
    if (!definition) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);
    if (definition->Type != grid->Definition->Type) return Error(ErrorCodes::MergeObjectTypeIncompatibleWithGrid);

    _telemetry.LogTelemetry(TagEvent::MergeObjectAdded, {{"Id", definitionId}, {"GridIndex", gridIndex}});
    return Ok(CreateMergeObjectInGrid(*definition, *grid, coords));
}

// Places the ids and counts that GetAutoMergeResult makes of the quantity, one unit at a time. An
// error does not mean that nothing happened: with a count of 3 and room for 2, two objects are on
// the board, the third is on the overflow stack, and the answer is GridsOutOfSpace. Repeating the
// call would add the whole quantity again.
ServiceResponse<OrderedMap<std::string, MergeObjectList>>
MergeService::AddMergeObjectWithAutoMerge(const std::string& definitionId, int quantity, RewardContext context) {
    if (!_catalog.Find(definitionId)) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);

    OrderedMap<std::string, MergeObjectList> placed;
    bool hasOverflowed = false;
    for (const auto& [id, count] : GetAutoMergeResult(definitionId, quantity)) {
        // The entry is made before any unit is placed, so an id whose units all went to the stack,
        // as wildcards do, stays in the result with an empty list.
        MergeObjectList& objects = placed[id];
        for (int unit = 0; unit < count; ++unit) {
            const auto added = AddMergeObjectToGrid(id, context, /*wildCardToGrid=*/false, /*fromOverflowStack=*/false);
            // The loop goes on after a failure, so that the remaining units also reach the stack.
            hasOverflowed = hasOverflowed || added.HasError();
            if (added.Response) objects.push_back(added.Response);
        }
    }
    if (hasOverflowed) return Error(ErrorCodes::GridsOutOfSpace);
    return Ok(std::move(placed));
}

// Moves an object within one board. The object stays in the index by definition and keeps its
// place there, so its age for RevokeMergeObjects does not change. Moving an object onto its own
// cell answers GridCellNotEmpty, since the target is looked at first.
ServiceResponse<MergeObjectPtr> MergeService::MoveMergeObject(GridCoordinates coordsFrom, GridCoordinates coordsTo,
                                                              int gridIndex) {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    MergeGrid& cells = grid->CellGrid;
    if (cells.IsCoordinatesOutOfBounds(coordsFrom) || cells.IsCoordinatesOutOfBounds(coordsTo)) {
        return Error(ErrorCodes::GridCoordinateOutOfBounds);
    }
    if (cells.GetMergeObjectByCoordinates(coordsTo)) return Error(ErrorCodes::GridCellNotEmpty);
    const MergeObjectPtr object = cells.GetMergeObjectByCoordinates(coordsFrom);
    if (!object) return Error(ErrorCodes::GridCellEmpty);

    // The local pointer holds the object while it is in no cell. All checks are done by now, so a
    // refused move changes nothing.
    cells.RemoveFromCell(object);
    cells.AddToCell(object, coordsTo);
    return Ok(object);
}

// Moves an object to the first empty cell of the played board. Taking it off and putting it on
// again places it last in the index by definition, so RevokeMergeObjects then treats it as the
// youngest of its kind.
ServiceResponse<MergeObjectPtr> MergeService::MoveMergeObject(GridCoordinates coordsFrom, int fromGridIndex,
                                                              int toGridIndex) {
    const auto to = FindGrid(toGridIndex);
    if (!to) return Error(ErrorCodes::GridIndexOutOfBounds);
    if (toGridIndex != MergeModel::PlayedGridIndex) return Error(ErrorCodes::GridLocked);
    const auto from = FindGrid(fromGridIndex);
    if (!from) return Error(ErrorCodes::GridIndexOutOfBounds);
    if (from->CellGrid.IsCoordinatesOutOfBounds(coordsFrom)) return Error(ErrorCodes::GridCoordinateOutOfBounds);
    if (to->IsFull()) return Error(ErrorCodes::GridOutOfSpace);
    if (from->Definition->Type != to->Definition->Type) return Error(ErrorCodes::GridTypesDontMatch);
    const MergeObjectPtr object = from->CellGrid.GetMergeObjectByCoordinates(coordsFrom);
    if (!object) return Error(ErrorCodes::GridCellEmpty);

    // It leaves its board, but not the game: a spawner keeps its charges.
    TakeOffGrid(*from, object);
    MessageBroker::Default().Publish(MergeGridChangedEvent{GridChangeEventType::Removed, object});
    PutOnGrid(*to, object, std::nullopt);
    return Ok(object);
}

// Answers whether an object of this type has no room, so a missing board or one of another type
// counts as full too. Only the played board is considered.
bool MergeService::AreGridsFull(MergeType type) const {
    const auto grid = FindGrid(MergeModel::PlayedGridIndex);
    return !grid || grid->Definition->Type != type || grid->IsFull();
}

bool MergeService::DoesMergeGridHaveNewItems(int gridIndex) const {
    // FindGrid also serves as the bounds check for the counters, which therefore need an entry for
    // each grid index.
    return FindGrid(gridIndex) && _model->NewMergeObjectsInGrid[gridIndex] > 0;
}

int MergeService::GetTotalNewItemsNotificationQuantity() const {
    return std::accumulate(_model->NewMergeObjectsInGrid.begin(), _model->NewMergeObjectsInGrid.end(), 0);
}

void MergeService::ClearNewItemsNotificationsInMergeGrid(int gridIndex) {
    if (!FindGrid(gridIndex)) return;
    _model->NewMergeObjectsInGrid[gridIndex] = 0;
    // Sent even if the count was already zero.
    MessageBroker::Default().Publish(ClearMergeLayerNotificationEvent());
}

} // namespace vallowyn
