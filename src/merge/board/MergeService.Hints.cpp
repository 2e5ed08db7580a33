// What the screens ask in order to help the player: which pair to point at, and what the tasks make of an object.

#include "merge/board/MergeService.h"

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <unordered_set>

#include "contracts/progression/ITaskChainService.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

int MergeService::GetHintTimeConfiguration() const {
    return _catalog.Configuration().TimeUntilMergeHintInSeconds;
}

ServiceResponse<std::array<GridCoordinates, 2>> MergeService::GetHintCoordinates(MergeType type, int gridIndex,
                                                                                 bool excludeOverflow,
                                                                                 bool excludeTaskMergeObjects) const {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    const OverflowStack& stack = _model->GetOverflowStack(type);
    // One object can be enough when the stack has its match.
    if (grid->MergeObjects.size() < 2 && stack.empty()) return Error("not enough items to perform a hint");

    // Only the first fitting object of each id gets its turn.
    std::unordered_set<std::string_view> triedIds;
    for (const MergeObjectPtr& object : grid->MergeObjects) {
        // This test comes before the id is marked as tried, so a clone or a locked piece does not
        // use up the turn of a later object with the same id.
        if (!CanStartHint(*grid, *object, excludeTaskMergeObjects)) continue;
        if (!triedIds.insert(object->DefinitionId).second) continue;

        // Only the front of the stack counts, and it goes before a partner on the board.
        if (!excludeOverflow && !stack.empty() && stack.front() == object->DefinitionId) {
            return Ok(std::array{object->Coordinates, OverflowStackCoordinates});
        }
        // The first object may be asleep on an open cell, so the partner has to be one that moves.
        // Different coordinates keep an object from being paired with itself.
        const auto partner = std::ranges::find_if(grid->MergeObjects, [&object](const MergeObjectPtr& other) {
            return other->DefinitionId == object->DefinitionId && other->Coordinates != object->Coordinates &&
                   other->IsMovable && !other->IsClone.Value();
        });
        if (partner != grid->MergeObjects.end()) return Ok(std::array{object->Coordinates, (*partner)->Coordinates});
    }
    return Error("no hint");
}

bool MergeService::CanStartHint(const MergeGridModel& grid, const MergeObjectModel& object,
                                bool includeTaskObjects) const {
    // Locks and the cells' Locked flags say the same: loading sets the flags from the list, and
    // LayOut and Unlock change both. IsOnLockedCell reads the flag instead.
    if (object.IsClone.Value() || std::ranges::count(grid.Locks, object.Coordinates) > 0) return false;
    // An unknown id has -1 for both levels, so it drops out here along with the tops of chains.
    if (_catalog.LevelOf(object.DefinitionId) == _catalog.MaxLevelOf(object.DefinitionId)) return false;
    return includeTaskObjects || !IsNeededByTask(object.DefinitionId);
}

ServiceResponse<std::array<int, 2>>
MergeService::GetCellIndexesForMatchingPairByID(const std::string& definitionId) const {
    const MergeObjectList* objects = _objectsByDefinitionId.Find(definitionId);
    if (!objects) return Error("merge object doesn't exist in grid");
    if (objects->size() < 2) return Error("merge object doesn't have match in grid");

    // The hand drags a piece the player can move onto its partner. A piece asleep on a locked cell can be neither
    // dragged nor dropped on, so it takes no part; one asleep on an open cell is a partner, which the merge wakes.
    std::vector<const MergeObjectModel*> open;
    // Bare pointers will do, since the list keeps the pieces alive for the whole call.
    for (const MergeObjectPtr& object : *objects)
        if (object && !IsOnLockedCell(object)) open.push_back(object.get());
    const auto movable = std::ranges::find_if(open, [](const MergeObjectModel* object) { return object->IsMovable; });
    if (open.size() < 2 || movable == open.end()) return Error("merge object doesn't have match in grid");
    // The partner is the first open piece that is not the chosen movable one. With an asleep piece
    // first and a movable one second it is open[0]; with the movable one first it is open[1].
    const MergeObjectModel& partner = *(movable == open.begin() ? open[1] : open[0]);
    // The piece to drag comes first.
    return Ok(std::array{(*movable)->Index, partner.Index});
}

// A stored piece only remembers its cell, and so stands on none.
bool MergeService::IsOnLockedCell(const MergeObjectPtr& object) const {
    const auto grid = GridHolding(object);
    const MergeGridCellPtr cell = grid ? grid->CellGrid.GetCellByCoordinates(object->Coordinates) : nullptr;
    return cell && cell->Locked.Value();
}

bool MergeService::IsNeededByTask(const std::string& definitionId) const {
    return _tasks->IsNeededInActiveTask(RewardType::MergeObject, definitionId);
}

bool MergeService::IsHigherThanActiveTaskRequirement(const std::string& definitionId) const {
    const int level = _catalog.LevelOf(definitionId);
    // Covers the lowest level, which has nothing below it, and the -1 of an unknown id, which
    // would make the count for first() negative.
    if (level <= 1) return false;

    const std::set<std::string> required = _tasks->GetRequiredItemsFromActiveTasks();
    // Level 3 looks at the two objects before it in the chain; a task that wants the object itself
    // does not count.
    const auto levelsBelow = std::span(_catalog.ChainOf(definitionId)).first(level - 1);
    return std::ranges::any_of(levelsBelow, [&required](const auto& lower) { return required.contains(lower->Id); });
}

ServiceResponse<MergeObjectDefinitionPtr>
MergeService::GetMergeObjectDefinitionForActiveTaskCost(const std::string& taskChainId) const {
    const auto chain = _tasks->GetTaskChain(taskChainId);
    if (!chain) return Error(ITaskChainService::ErrorCodes::TaskChainIdInvalid);
    const auto task = chain->ActiveTask.Value();
    if (!task) return Error(ITaskChainService::ErrorCodes::TaskChainNotActive);
    // A cost that names something other than a defined merge object finds nothing and ends in the
    // error below.
    const MergeObjectDefinitionPtr definition = _catalog.Find(task->CompleteCost.ToReward().Id);
    if (!definition) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);
    return Ok(definition);
}

} // namespace vallowyn
