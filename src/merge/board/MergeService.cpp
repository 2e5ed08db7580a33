// Finding objects, and the few steps by which every rule puts one on a board or takes it off.

#include "merge/board/MergeService.h"

#include <algorithm>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IIDProvider.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/ISpawnerService.h"
#include "contracts/narrative/ContentDiscovery.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// Begins with a fresh model, so the state exists before any is handed in. The services set in
// RegisterDependencies are still missing at this point.
MergeService::MergeService(TelemetryAPI& telemetry, IPlayerConditions& conditions, IRandomGenerator& random,
                           IIDProvider& ids)
    : _telemetry(telemetry), _conditions(conditions), _random(random), _ids(ids) {
    BeginWith(std::make_shared<MergeModel>());
}

// Keeps plain pointers and owns nothing, so the services must outlive this object. It has to run
// before any method that uses tasks, rewards, permissions, formulas or spawners, since those do
// not test the pointers.
void MergeService::RegisterDependencies(IFormulaService& formulas, IRewardService& rewards,
                                        IPermissionService& permissions, ITaskChainService& tasks,
                                        IStoryMessageService&, ISpawnerService& spawners) {
    _formulas = &formulas;
    _rewards = &rewards;
    _permissions = &permissions;
    _tasks = &tasks;
    _spawners = &spawners;
}

ServiceResponse<std::shared_ptr<MergeModel>> MergeService::GetMergeModel() const {
    return Ok(_model);
}

ServiceResponse<std::shared_ptr<MergeGridModel>> MergeService::GetGrid(int gridIndex) const {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    return Ok(grid);
}

ServiceResponse<std::shared_ptr<MergeGridModel>> MergeService::GetGrid(const std::string& gridId) const {
    const auto grid =
        std::ranges::find(_grids, gridId, [](const auto& candidate) { return candidate->Definition->Id; });
    if (grid == _grids.end()) return Error(ErrorCodes::GridNotFound);
    return Ok(*grid);
}

// Finds objects in storage as well, because TakeOffGrid leaves this index alone. A hit does not
// prove that the object is on a board; GridHolding tells that.
ServiceResponse<MergeObjectPtr> MergeService::GetByGuid(const std::string& guid) const {
    const auto found = _objectsByGuid.find(guid);
    if (found == _objectsByGuid.end()) return Error(ErrorCodes::MergeObjectNotFound);
    return Ok(found->second);
}

// An empty cell is not an error: the answer is Ok with a null object, which callers must test for.
ServiceResponse<MergeObjectPtr> MergeService::GetMergeObjectAtCoordinates(GridCoordinates coords, int gridIndex) const {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    if (grid->CellGrid.IsCoordinatesOutOfBounds(coords)) return Error(ErrorCodes::GridCoordinateOutOfBounds);
    return Ok(grid->CellGrid.GetMergeObjectByCoordinates(coords));
}

// Returns a copy, so the caller may remove objects while going through it. An unknown id gives an
// empty list.
MergeObjectList MergeService::GetMergeObjectModelsByDefinitionId(const std::string& definitionId) const {
    return _objectsByDefinitionId.ValueOr(definitionId);
}

// Returns the live index. Its lists may hold clones, and an id stays as a key with an empty list
// after its last object has gone, so neither a key nor a list's size is a balance.
const OrderedMap<std::string, MergeObjectList>& MergeService::GetMergeObjectBalances() const {
    return _objectsByDefinitionId;
}

// Takes an object out of the game, spawner included, unlike TakeOffGrid, which storing and moving
// use. A null model passes the first test and ends as MergeObjectNotFound.
ServiceResponse<bool> MergeService::RemoveMergeObjectFromGrid(MergeObjectPtr model) {
    if (model && !FindGrid(model->GridIndex)) return Error(ErrorCodes::GridIndexOutOfBounds);
    const auto grid = GridHolding(model);
    if (!grid) return Error(ErrorCodes::MergeObjectNotFound);

    TakeOffGrid(*grid, model);
    // Listeners run when the object is already off the board but its spawner has not yet been
    // removed.
    MessageBroker::Default().Publish(MergeGridChangedEvent{GridChangeEventType::Removed, model});
    _spawners->RemoveSpawner(model->SpawnerGuid);
    return Ok(true);
}

std::shared_ptr<MergeGridModel> MergeService::FindGrid(int gridIndex) const {
    // ssize is signed, so the comparison with the index mixes no signed and unsigned values.
    // Negative indexes give null like those past the end.
    return gridIndex >= 0 && gridIndex < std::ssize(_grids) ? _grids[gridIndex] : nullptr;
}

// Null for an object that is stored or gone, although it still remembers a cell.
std::shared_ptr<MergeGridModel> MergeService::GridHolding(const MergeObjectPtr& object) const {
    // The remembered index alone is not enough, as it outlives removal, so the grid is asked
    // whether it really holds this object.
    const auto grid = object ? FindGrid(object->GridIndex) : nullptr;
    return grid && grid->CellGrid.Holds(object) ? grid : nullptr;
}

// Enters the object in the index by guid only. It is on no board, counts in no balance and has no
// spawner until AssignSpawner and PutOnGrid have run.
MergeObjectPtr MergeService::NewObject(const std::string& definitionId, bool isMovable) {
    const auto object = std::make_shared<MergeObjectModel>();
    object->Guid = _ids.GetNext();
    object->DefinitionId = definitionId;
    object->IsMovable = isMovable;
    _objectsByGuid[object->Guid] = object;
    return object;
}

void MergeService::AssignSpawner(MergeObjectModel& object) {
    if (const auto definition = _catalog.Find(object.DefinitionId)) {
        object.SpawnerGuid = _spawners->CreateSpawner(definition->SpawnerId);
    }
}

// Without coordinates the object takes the first empty cell, which the caller has made sure of.
void MergeService::PutOnGrid(MergeGridModel& grid, const MergeObjectPtr& object,
                             std::optional<GridCoordinates> coords) {
    if (coords) {
        grid.CellGrid.AddToCell(object, *coords);
    } else {
        grid.CellGrid.AddToNextAvailableCell(object);
    }
    // Appending keeps each list in order of arrival, which RevokeMergeObjects relies on to find
    // the oldest.
    _objectsByDefinitionId[object->DefinitionId].push_back(object);
}

// The cell and the index by definition must change together, or balances would no longer match the
// boards. The guid, the spawner and the remembered position are left alone, so the object can be
// put back.
void MergeService::TakeOffGrid(MergeGridModel& grid, const MergeObjectPtr& object) {
    grid.CellGrid.RemoveFromCell(object);
    std::erase(_objectsByDefinitionId[object->DefinitionId], object);
}

// The way in for every object that the player owns: it is announced, and counts as discovered.
MergeObjectPtr MergeService::CreateMergeObjectInGrid(const MergeObjectDefinition& definition, MergeGridModel& grid,
                                                     std::optional<GridCoordinates> coords) {
    if (coords) MakeRoomAt(grid, *coords);
    const MergeObjectPtr object = NewObject(definition.Id, /*isMovable=*/true);
    object->HighestLevelAchieved = 1;
    // The spawner is assigned before the object is placed and announced, so whoever reacts to
    // either finds SpawnerGuid already set.
    AssignSpawner(*object);
    PutOnGrid(grid, object, coords);

    MessageBroker::Default().Publish(MergeGridChangedEvent{GridChangeEventType::Created, object});
    Report(TagEvent::MergeObjectCreated, definition.Id);

    const std::string content = ContentDiscovery::ToRewardString(ContentDiscoveryType::MergeObject, definition.Id);
    _rewards->ProcessRewardAction(
        RewardContext::MergeObjectCreate,
        RewardString::FromRewardParts(RewardAction::Grant, RewardType::ContentDiscovered, content, 1),
        {.SuppressAnimations = true});
    return object;
}

// A gift that the story makes in the middle of a merge or a split may land on the cell that was cleared for the result.
void MergeService::MakeRoomAt(MergeGridModel& grid, GridCoordinates coords) {
    // The cell is read again after each round, because removing an object publishes an event and a
    // listener may fill the cell once more. The pointer keeps the newcomer alive after its
    // removal.
    while (const MergeObjectPtr newcomer = grid.CellGrid.GetMergeObjectByCoordinates(coords)) {
        if (const MergeGridCellPtr aside = grid.CellGrid.GetClosestAvailableCell(coords)) {
            // Moving it aside is preferred, since the same object then stays on the board with its
            // guid and spawner.
            MoveMergeObject(coords, aside->Coordinates, grid.Index);
        } else {
            RemoveMergeObjectFromGrid(newcomer);
            // With no cell free, its id goes to the front of the stack and not to its sorted
            // place, so it is the next to come back.
            AddToFirstOverflowStack(newcomer->DefinitionId, RewardContext::None);
        }
    }
}

// Goes to listeners on the message broker and not to telemetry, so a caller that wants both, such
// as SellMergeObject, makes two calls.
void MergeService::Report(TagEvent event, const std::string& definitionId) {
    MessageBroker::Default().Publish(TagsReported(event, {definitionId}));
}

} // namespace vallowyn
