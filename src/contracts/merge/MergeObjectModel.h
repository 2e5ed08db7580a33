#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "contracts/merge/GridCoordinates.h"

namespace vallowyn {

// One object on a board or in the storage. It remembers its last place after it has left the board.
struct MergeObjectModel {
    std::string Guid;
    std::string DefinitionId;
    // The highest level that the merges behind this object have reached; only a merge above it is rewarded.
    int HighestLevelAchieved = 0;
    // False for the objects that a board's layout puts down.
    bool IsMovable = false;
    // Empty for an object that is no spawner.
    std::string SpawnerGuid;

    // A clone is a copy that is on offer for RemainingTime seconds, and cannot be used until it is bought.
    ModelProperty<bool> IsClone;
    ModelProperty<float> RemainingTime;

    // The index of its cell. The board and the coordinates are not saved, but follow from where the object is loaded.
    int Index = 0;
    int GridIndex = 0;
    GridCoordinates Coordinates;

    static void Describe(Fields<MergeObjectModel>& fields);
};

using MergeObjectPtr = std::shared_ptr<MergeObjectModel>;
using MergeObjectList = std::vector<MergeObjectPtr>;

} // namespace vallowyn
