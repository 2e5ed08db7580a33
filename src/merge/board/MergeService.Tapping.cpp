// A tap offers an object to the tasks first. If none wants it, it splits or spawns.

#include "merge/board/MergeService.h"

#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/ISpawnerService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"

namespace vallowyn {
namespace {

// The two answers differ for the caller: a refused tap fails, while a tap with no effect still
// counts as a success.
const GridActionResult Refused{.SuccessfulAction = false};
const GridActionResult NothingToDo{.SuccessfulAction = true};

} // namespace

GridActionResult MergeService::InteractMergeObjectbyGuid(const std::string& guid, AdjacentType levelOfAdjacency) {
    const MergeObjectPtr object = GetByGuid(guid).Response;
    // An unknown guid gives a null object, and a stored one is found by guid but held by no grid.
    // Both end up without a grid here, which is tested before the object is used.
    const auto grid = GridHolding(object);
    if (!grid || !object->IsMovable || object->IsClone.Value()) return Refused;
    const MergeObjectDefinitionPtr definition = _catalog.Find(object->DefinitionId);
    if (!definition) return Refused;

    // A result is present whenever a task asks for the object, even if the contribution was
    // refused, so a wanted object is not split or used in the same tap.
    if (auto sent = TrySendToActiveTask(object, *definition)) return *std::move(sent);
    switch (definition->InteractionType) {
    case MergeInteractionType::Normal: return TapToSplit(*object, levelOfAdjacency);
    case MergeInteractionType::Spawner: return TapToSpawn(*grid, object, levelOfAdjacency);
    case MergeInteractionType::Consumable: break;
    }
    return NothingToDo;
}

std::optional<GridActionResult> MergeService::TrySendToActiveTask(const MergeObjectPtr& object,
                                                                  const MergeObjectDefinition& definition) {
    // An empty id means that no active task asks for this object, and the only nullopt comes from
    // that.
    const std::string taskChainId =
        _tasks->GetFirstActiveTaskIdWithRequirements(RewardType::MergeObject, definition.Id);
    if (taskChainId.empty()) return std::nullopt;

    // Once accepted, the object has left the board by the time the result is built, but it still
    // remembers its coordinates, which give the starting point of the transposition.
    const bool isAccepted = PayTask(object, taskChainId);
    return GridActionResult{.SuccessfulAction = isAccepted,
                            .InteractionType = definition.InteractionType,
                            .MergeObjectTranspositions = {{.IconPath = definition.Icon,
                                                           .From = object->Coordinates,
                                                           .TaskId = taskChainId}},
                            .Flags = {GridActionFlags::SentToTask}};
}

// Hands an object to one chosen chain, where a tap goes to the first that asks for it. Everything
// is verified before PayTask, which itself does not compare the object with the task.
ServiceResponse<bool> MergeService::HandInMergeObject(const std::string& guid, const std::string& taskChainId) {
    const MergeObjectPtr object = GetByGuid(guid).Response;
    if (!GridHolding(object)) return Error(ErrorCodes::MergeObjectNotFound);
    const auto wanted = GetMergeObjectDefinitionForActiveTaskCost(taskChainId);
    if (wanted.HasError()) return Error(wanted.ErrorCode);
    const auto chain = _tasks->GetTaskChain(taskChainId);
    // With a cost of 3, a progress of 2 still takes an object, while a progress of 3 counts as
    // paid and the object is refused.
    const bool isPaid = chain->ActiveTask.Value()->CompleteCost.ToReward().Quantity <= chain->ActiveTaskProgress;
    if (object->IsClone.Value() || object->DefinitionId != wanted.Response->Id || isPaid)
        return Error(ErrorCodes::MergeObjectNotWantedByTask);
    if (!PayTask(object, taskChainId)) return Error(ErrorCodes::TaskContributionRefused);
    return Ok(true);
}

// The task is paid first; the object leaves the board only once it has been accepted.
bool MergeService::PayTask(const MergeObjectPtr& object, const std::string& taskChainId) {
    const ServiceResponse<bool> contributed = _tasks->ContributeToActiveTask(taskChainId);
    // A contribution can fail by an error or by a plain false, and in both cases the object stays
    // where it is.
    if (contributed.HasError() || !contributed.Response) return false;
    RemoveMergeObjectFromGrid(object);
    return true;
}

// Level 1 and below cannot be split. The second permission restricts instead of allowing: a player
// who has it cannot split an object that an active task requires, while without it such an object
// splits like any other.
bool MergeService::IsSplittable(const std::string& definitionId) const {
    if (!_permissions->HasPermission(Feature::MergeSplit) || _catalog.LevelOf(definitionId) <= 1) return false;
    return !_permissions->HasPermission(Feature::LockRequestedMergeObjects) ||
           !_tasks->GetRequiredItemsFromActiveTasks().contains(definitionId);
}

GridActionResult MergeService::TapToSplit(const MergeObjectModel& object, AdjacentType reach) {
    if (!IsSplittable(object.DefinitionId)) return NothingToDo;
    const auto split = SplitMergeObject(object.Coordinates, object.GridIndex, reach);
    // A failed split still carries the Split flag, so the caller can tell it from a tap with
    // nothing to do.
    return split.HasError() ? GridActionResult{.Flags = {GridActionFlags::Split}} : split.Response;
}

GridActionResult MergeService::TapToSpawn(MergeGridModel& grid, const MergeObjectPtr& spawner, AdjacentType reach) {
    if (spawner->SpawnerGuid.empty()) return NothingToDo;
    GridActionResult result{.InteractionType = MergeInteractionType::Spawner};
    const auto freeCells = grid.CellGrid.GetAdjacentCells(spawner->Coordinates, /*includeLocked=*/false, reach);
    // Must come before UseSpawner: with no free cell in reach the tap ends here and no charge is
    // spent.
    if (grid.IsFull() || freeCells.empty()) return result;

    // Each reward is one object on the next free cell. The charge is spent by now, so what finds no cell overflows.
    const SpawnerInteractionResult use = _spawners->UseSpawner(spawner->SpawnerGuid);
    // Cells are handed out in order, one per reward. With two free cells and three rewards, the
    // first two are placed and the third goes to the overflow stack.
    auto nextCell = freeCells.begin();
    for (const Reward& reward : use.RewardsFromInteraction) {
        const MergeObjectDefinitionPtr spawn = _catalog.Find(reward.Id);
        if (nextCell == freeCells.end()) {
            if (spawn) AddToOverflowStack(*spawn, RewardContext::None);
            continue;
        }
        const GridCoordinates cell = (*nextCell++)->Coordinates;
        // This call fails for an id that the catalog does not know, so spawn is not null on the
        // next line.
        if (AddMergeObjectToGridCoordinates(reward.Id, grid.Index, cell).HasError()) continue;
        result.MergeObjectTranspositions.push_back({.IconPath = spawn->Icon, .From = spawner->Coordinates, .To = cell});
    }

    if (use.RemainingAmountToUse == 0) {
        // What the spawner leaves behind gets the next unused cell. If the rewards took them all,
        // it gets the spawner's own cell, which Exhaust empties before placing anything.
        Exhaust(spawner, use.DepleteReward,
                nextCell == freeCells.end() ? spawner->Coordinates : (*nextCell)->Coordinates);
        result.Flags.push_back(GridActionFlags::MergeSpawnerDepleted);
    }
    Report(TagEvent::SpawnerUsed, spawner->DefinitionId);
    result.SuccessfulAction = true;
    return result;
}

void MergeService::Exhaust(const MergeObjectPtr& spawner, const RewardString& depleteReward,
                           GridCoordinates rewardCell) {
    Report(TagEvent::SpawnerDepleted, spawner->DefinitionId);
    // Published while the spawner is still on the board. The removal that follows publishes an
    // event of its own.
    MessageBroker::Default().Publish(MergeGridChangedEvent{GridChangeEventType::Exhausted, spawner});
    RemoveMergeObjectFromGrid(spawner);
    if (depleteReward.IsEmpty()) return;

    const Reward remains = depleteReward.ToReward();
    if (remains.Type == RewardType::MergeObject) {
        // The object has left its cell but still knows its GridIndex. Room is made here because
        // AddMergeObjectToGridCoordinates answers an occupied cell with an error before it creates
        // anything.
        MakeRoomAt(*FindGrid(spawner->GridIndex), rewardCell);
        AddMergeObjectToGridCoordinates(remains.Id, spawner->GridIndex, rewardCell);
    } else {
        _rewards->ProcessRewardAction(RewardContext::MergeSpawnerDepleted, depleteReward);
    }
}

// The Id of the single spawn reward is used as a loot table id, and the keys of that table are the
// answer. It is empty if the spawner is unknown or has no such reward.
std::vector<std::string> MergeService::GetSpawnerRewardIds(const std::string& spawnerId) const {
    const auto spawner = _spawners->GetSpawnerDefinitionByID(spawnerId);
    const std::optional<Reward> spawn = spawner ? spawner->SingleSpawnReward() : std::nullopt;
    if (!spawn) return {};
    return _rewards->GetLootTableItemsByLootTableId(spawn->Id).Keys();
}

} // namespace vallowyn
