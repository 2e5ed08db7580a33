#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/reactive/Property.h"
#include "contracts/backend/PersistableModel.h"
#include "contracts/island/PlantableDefinitions.h"
#include "core/tags/Tags.h"

namespace vallowyn {

struct RarityDefinition;

// A plant on a map node, which owns generators and grows with its companion animal.
struct PlantableModel : PersistableModel, ITaggable {
    std::string DefinitionId;
    std::string NodeId;
    // Drawn once, so that no two plants look the same. The rotation is in degrees.
    float Scale = 0;
    float Rotation = 0;
    // Quantities of merge objects, by id, that the next yield pays.
    OrderedMap<std::string, double> Inventory;
    // In the order of the definition's generator ids.
    std::vector<std::string> GeneratorGuids;
    // Until its companion is collected, a plantable runs only after so many taps.
    int TotalPlantActivationClicksNeeded = 0;
    ModelProperty<int> PlantActivationClicksRemaining;

    std::shared_ptr<PlantableDefinition> Definition;
    std::shared_ptr<RarityDefinition> Rarity;
    // The companion's level, or 0 until it is collected.
    ModelProperty<int> Level;
    // All milestones reached so far, folded into one.
    ModelProperty<PlantableMileStoneItem> CurrentMilestone;
    ModelProperty<bool> PayoutSurgeReady;
    // Refreshed on every tick.
    ModelProperty<bool> IsFull;
    // It belongs to a story's map, and stays out of the save.
    bool IsTransient = false;

    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<PlantableModel>& fields);
};

} // namespace vallowyn
