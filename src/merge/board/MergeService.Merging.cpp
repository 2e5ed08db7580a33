// Two objects become one of the next level, and one becomes two of the level below.

#include "merge/board/MergeService.h"

#include <algorithm>

#include "contracts/economy/IRewardService.h"
#include "contracts/merge/ISpawnerService.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

// Rules out clones first, then asks for a next level, which also turns down ids that are not
// defined, and only then whether the two match. Whether the next id itself is defined is left to
// the caller.
bool MergeService::IsMergeable(const MergeObjectModel& first, const MergeObjectModel& second) const {
    if (first.IsClone.Value() || second.IsClone.Value()) return false;
    if (GetNextMergeableObjectId(first, second).empty()) return false;
    return first.DefinitionId == second.DefinitionId || _catalog.IsWildCard(first.DefinitionId) ||
           _catalog.IsWildCard(second.DefinitionId);
}

// The dragged object decides, unless it has nothing to become. Empty when neither has.
std::string MergeService::GetNextMergeableObjectId(const MergeObjectModel& first,
                                                   const MergeObjectModel& second) const {
    const MergeObjectDefinitionPtr dragged = _catalog.Find(first.DefinitionId);
    const MergeObjectDefinitionPtr target = _catalog.Find(second.DefinitionId);
    if (!dragged || !target) return {};
    // A wildcard with no Becomes dragged onto a level 2 object takes that object's Becomes and
    // gives level 3. Dragged the other way, the level 2 object's own Becomes decides, with the
    // same result.
    return dragged->Becomes.empty() ? target->Becomes : dragged->Becomes;
}

// All errors are returned before the first removal, so a refused merge takes neither object away.
// From there on both are replaced by one of the next level at coordsTo.
ServiceResponse<MergeObjectPtr> MergeService::MergeObjects(GridCoordinates coordsFrom, GridCoordinates coordsTo,
                                                           int gridIndex) {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    const MergeGrid& cells = grid->CellGrid;
    if (cells.IsCoordinatesOutOfBounds(coordsFrom) || cells.IsCoordinatesOutOfBounds(coordsTo)) {
        return Error(ErrorCodes::GridCoordinateOutOfBounds);
    }
    // One cell would give the same object twice, and it would merge with itself.
    if (coordsFrom == coordsTo) return Error(ErrorCodes::MergeSameCell);
    const MergeObjectPtr dragged = cells.GetMergeObjectByCoordinates(coordsFrom);
    const MergeObjectPtr target = cells.GetMergeObjectByCoordinates(coordsTo);
    if (!dragged || !target) return Error(ErrorCodes::GridCellEmpty);
    if (!IsMergeable(*dragged, *target)) return Error(ErrorCodes::IncompatibleMergeTargets);
    const MergeObjectDefinitionPtr next = _catalog.Find(GetNextMergeableObjectId(*dragged, *target));
    // Becomes is only an id, and the data may lack its definition. Finding out here keeps both
    // objects on the board.
    if (!next) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);

    // The story may want a word about this. The merge goes on, unless the story has taken one of the two away.
    if (IsNeededByTask(dragged->DefinitionId)) {
        Report(TagEvent::PlayerTriedToMergeRequiredTaskItem, dragged->DefinitionId);
        if (!cells.Holds(dragged) || !cells.Holds(target)) return Error(ErrorCodes::GridCellEmpty);
    }
    // Only the side neighbours of coordsTo can open, and each still has to meet its own condition.
    // Two pieces that are both asleep open nothing.
    if (dragged->IsMovable || target->IsMovable) TryUnlockAdjacentCells(*grid, coordsTo);

    // What the result inherits is read first, because an object's spawner goes with it.
    const float spawnerUsage = _spawners->GetAverageUsage(dragged->SpawnerGuid, target->SpawnerGuid);
    const int highestBefore = std::max(dragged->HighestLevelAchieved, target->HighestLevelAchieved);
    RemoveMergeObjectFromGrid(dragged);
    RemoveMergeObjectFromGrid(target);

    const TelemetryPayload details{{"Id", next->Id}, {"GridIndex", gridIndex}};
    const bool droppedClone = TryCreateClonedObject(*next, *grid, coordsTo);
    if (droppedClone) _telemetry.LogTelemetry(TagEvent::MergeObjectCloned, details);
    Report(TagEvent::MergeObjectMerged, next->Id);
    _telemetry.LogTelemetry(TagEvent::MergeObjectMerged, details);

    const MergeObjectPtr result = CreateMergeObjectInGrid(*next, *grid, coordsTo);
    // A level 4 result from pieces of which one once reached 6 keeps 6.
    result->HighestLevelAchieved = std::max(_catalog.LevelOf(next->Id), highestBefore);
    // Has to follow the creation, which yields the object whose SpawnerGuid is used here.
    _spawners->SetAmountUsed(result->SpawnerGuid, spawnerUsage);

    // Only new heights are rewarded, and a clone takes the reward's place.
    const RewardString& reward = _catalog.Find(dragged->DefinitionId)->MergeReward;
    // Two fresh level 3 objects have 3 and give 4, a new height, so the reward is paid. Two halves
    // of a level 4 object both carry 4, and their merge pays nothing. The reward comes from the
    // dragged object's definition, not from the result's.
    if (result->HighestLevelAchieved > highestBefore && !droppedClone && !reward.IsEmpty()) {
        _rewards->ProcessRewardAction(RewardContext::MergeReward, reward);
    }
    return Ok(result);
}

// A plain exchange: it opens no cells, drops no clone, earns no reward and hands nothing on.
ServiceResponse<MergeObjectPtr> MergeService::IncreaseMergeObjectLevel(MergeObjectPtr model) {
    if (!model) return Error(ErrorCodes::MergeObjectNotFound);
    const MergeObjectDefinitionPtr next = _catalog.LevelAbove(model->DefinitionId);
    // The top of a chain and an unknown id both have no level above.
    if (!next || model->IsClone.Value()) return Error(ErrorCodes::IncompatibleMergeTargets);
    // One that has left the board would otherwise come back as the next level.
    const auto grid = GridHolding(model);
    if (!grid) return Error(ErrorCodes::MergeObjectNotFound);

    RemoveMergeObjectFromGrid(model);
    // The object's coordinates are read after its removal, so the removal must leave them as they
    // are.
    const MergeObjectPtr result = CreateMergeObjectInGrid(*next, *grid, model->Coordinates);

    // Listeners get the same event as for two merged objects; the telemetry event is a different
    // one.
    Report(TagEvent::MergeObjectMerged, next->Id);
    _telemetry.LogTelemetry(TagEvent::MergeObjectMergedFromOverflowStack,
                            {{"Id", next->Id}, {"GridIndex", grid->Index}});
    return Ok(result);
}

ServiceResponse<GridActionResult> MergeService::SplitMergeObject(GridCoordinates coords, int gridIndex,
                                                                 AdjacentType levelOfAdjacency) {
    const auto found = GetMergeObjectAtCoordinates(coords, gridIndex);
    if (found.HasError()) return Error(found.ErrorCode);
    // The response keeps its share of the object, so it can still be read below once it has left
    // the board.
    const MergeObjectPtr& object = found.Response;
    if (!object) return Error(ErrorCodes::GridCellEmpty);
    if (!object->IsMovable) return Error(ErrorCodes::MergeObjectNotMovable);
    if (object->IsClone.Value()) return Error(ErrorCodes::IncompatibleMergeTargets);
    // Used without a test of its own, so the look-up above must already have turned down an
    // unknown index.
    const auto grid = FindGrid(gridIndex);
    // One half takes the object's own cell, so the other needs a free one.
    if (grid->IsFull()) return Error(ErrorCodes::GridOutOfSpace);
    const MergeObjectDefinitionPtr definition = _catalog.Find(object->DefinitionId);
    if (!definition) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);
    if (!_rewards->CanPerformRevokes(definition->SplitCost)) return Error(ErrorCodes::MergeObjectSplitCostNotMet);
    const auto freeCells = grid->CellGrid.GetAdjacentCells(coords, /*includeLocked=*/false, levelOfAdjacency);
    if (freeCells.empty()) return Error(ErrorCodes::GridOutOfSpace);
    const MergeObjectDefinitionPtr half = _catalog.LevelBelow(definition->Id);
    if (!half) return Error(ErrorCodes::MergeObjectAlreadyAtBottomOfChain);

    // Paid only after the last check, so a refused split costs nothing.
    _rewards->ProcessRewardAction(RewardContext::MergeObjectSplit, definition->SplitCost);
    RemoveMergeObjectFromGrid(object);

    // Both halves remember the highest level, so merging them again earns no second reward.
    const GridCoordinates beside = freeCells.front()->Coordinates;
    for (const GridCoordinates cell : {coords, beside}) {
        CreateMergeObjectInGrid(*half, *grid, cell)->HighestLevelAchieved = object->HighestLevelAchieved;
    }

    Report(TagEvent::MergeObjectSplit, definition->Id);
    _telemetry.LogTelemetry(TagEvent::MergeObjectSplit, {{"Id", definition->Id}, {"GridIndex", gridIndex}});
    // One half stays at coords, so only the other is shown moving.
    return Ok(GridActionResult{.SuccessfulAction = true,
                               .MergeObjectTranspositions = {{.IconPath = half->Icon, .From = coords, .To = beside}},
                               .Flags = {GridActionFlags::Split}});
}

} // namespace vallowyn
