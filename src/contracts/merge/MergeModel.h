#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/reactive/Event.h"
#include "base/reactive/Property.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/merge/MergeGrid.h"

namespace vallowyn {

// One board: its objects and locks, which are saved, and the cells that are built from them.
struct MergeGridModel {
    int Index = 0;
    // In the order in which they were put down.
    MergeObjectList MergeObjects;
    std::vector<GridCoordinates> Locks;

    std::shared_ptr<MergeGridDefinition> Definition;
    MergeGrid CellGrid{MergeObjects};
    ModelProperty<bool> IsVisible;

    // Builds the cells.
    void Init(int index, std::shared_ptr<MergeGridDefinition> definition);
    // Locked cells count as room.
    bool IsFull() const { return MergeObjects.size() >= CellGrid.GetCells().size(); }

    static void Describe(Fields<MergeGridModel>& fields);
};

// The slots in which the player keeps objects off the board.
struct MergeStorageModel {
    MergeStorageModel() = default;
    explicit MergeStorageModel(int initiallyUnlockedSlots) : UnlockedCells(initiallyUnlockedSlots) {}

    MergeObjectList Items;
    int UnlockedCells = 0;

    bool IsFull() const { return std::ssize(Items) >= UnlockedCells; }

    static void Describe(Fields<MergeStorageModel>& fields);
};

// The ids of objects that wait for room on a board, head first.
using OverflowStack = std::deque<std::string>;

// Everything that is saved of the merge boards.
struct MergeModel {
    // The only board that is shown, and the only one that takes new objects.
    static constexpr int PlayedGridIndex = 0;

    std::vector<std::shared_ptr<MergeGridModel>> MergeGridModels;
    std::shared_ptr<MergeStorageModel> Storage;
    OrderedMap<MergeType, OverflowStack> OverflowStacks;
    // For each board, the objects that have arrived since the player last looked.
    std::vector<int> NewMergeObjectsInGrid;
    // No merge drops a clone while this is above 0.
    float CloneSpawnCooldownInSeconds = 0;
    // Set by the board screen, which introduces the overflow stack once.
    bool HasObjectEverBeenAddedToOverflow = false;

    // Raised after every change of a stack. SubscribeAndReplay also calls its handler at once.
    Event<> OverflowStacksChanged;

    OverflowStack& GetOverflowStack(MergeType type) { return OverflowStacks[type]; }

    // Gives every kind a stack and every board a count, where they are missing.
    void InitStacks();
    // Shows the played board and hides the others.
    void LateBind();

    static void Describe(Fields<MergeModel>& fields);
};

} // namespace vallowyn
