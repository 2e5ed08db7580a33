#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/island/GeneratorDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"

namespace vallowyn {

struct RarityDefinition;
class StaticDataContext;

// What the static data says about the kinds of plantable, whatever the player has done. An unknown id gives nothing.
class PlantableCatalog {
public:
    PlantableCatalog() = default;
    explicit PlantableCatalog(const StaticDataContext& staticData);

    std::vector<std::shared_ptr<PlantableDefinition>> Kinds() const { return _kinds.Values(); }
    std::shared_ptr<PlantableDefinition> Kind(const std::string& kindId) const { return _kinds.ValueOr(kindId); }
    std::shared_ptr<PlantableDefinition> KindOfCompanion(const std::string& animalId) const;
    std::shared_ptr<BiomeDefinition> Biome(const std::string& kindId) const;
    std::shared_ptr<RarityDefinition> Rarity(const PlantableDefinition& kind) const;
    int ActivationClicks(const PlantableDefinition& kind) const;

    // The milestones that the level has reached, folded into one.
    std::optional<PlantableMileStoneItem> MilestoneAt(const std::string& kindId, int level) const;
    // The same with the next one folded in as well.
    std::optional<PlantableMileStoneItem> MilestoneAfter(const std::string& kindId, int level) const;
    std::optional<int> LastMilestoneLevel(const std::string& kindId) const;
    // Each milestone reached takes its share off the time that the ones before it left.
    float CompoundPayoutTime(const std::string& kindId, float baseTime, int level) const;

    // For each generator id, the last modifier that the level has reached.
    OrderedMap<std::string, GeneratorModifierItem> ModifiersAt(const std::string& kindId, int level) const;

private:
    std::shared_ptr<PlantableMilestoneDefinition> Milestones(const std::string& kindId) const;

    DefinitionMap<PlantableDefinition> _kinds;
    DefinitionMap<PlantableDefinition> _kindsByCompanion;
    DefinitionMap<PlantableMilestoneDefinition> _milestones;
    DefinitionMap<GeneratorModifierDefinition> _modifiers;
    DefinitionMap<RarityDefinition> _rarities;
    DefinitionMap<BiomeDefinition> _biomes;
    std::shared_ptr<PlantableActivationDefinition> _activation;
};

} // namespace vallowyn
