/*
 * Registers the island's static data types with the collection it is given, and keeps nothing
 * itself. The Add method differs with how a type's rows are laid out and looked up.
 */
#include "contracts/island/IslandDefinitions.h"

#include "contracts/island/Boost.h"
#include "contracts/island/GeneratorDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/island/Upgrade.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

void RegisterIslandDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdMapped<GeneratorDefinition>();
    sheets.AddIdTabbed<GeneratorModifierDefinition>();
    sheets.AddIdMapped<BoostDefinition>();

    sheets.AddIdMapped<PlantableDefinition>();
    // Each plantable names its milestone list by id, so there are many such lists. The activation
    // taps in the next line form one list for all rarities.
    sheets.AddIdTabbed<PlantableMilestoneDefinition>();
    sheets.AddItemizedTab<PlantableActivationDefinition>();
    sheets.AddIdMapped<TileDefinition>();
    sheets.AddIdMapped<BiomeDefinition>();

    sheets.AddIdMapped<UpgradeDefinition>();
    // UpgradeDefinition::UpgradeChain holds the id of one of these lists.
    sheets.AddIdTabbed<UpgradeChainDefinition>();

    sheets.AddIdMapped<MapDefinition>();
    sheets.AddIdMapped<NodeDefinition>();
    sheets.AddIdMapped<NodeGroupDefinition>();
    sheets.AddIdMapped<ZoneDefinition>();
    sheets.AddIdMapped<SetPieceDefinition>();
    sheets.AddIdMapped<SetPieceGroupDefinition>();
}

} // namespace vallowyn
