/*
 * Registers the economy's definition types with the static data mappings. The types are passed as
 * template arguments, so their full headers are included here, while users of the function need no
 * more than a forward declaration of StaticDataMappings.
 */
#include "contracts/economy/EconomyDefinitions.h"

#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/CostOverrideModel.h"
#include "contracts/economy/IAPDefinition.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/StoreDefinitions.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "contracts/economy/VIPModel.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

// A new economy sheet needs a line here as well as a Describe of its own, which gives its columns
// but does not register it.
void RegisterEconomyDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdTabbed<LootTableDefinition>();
    sheets.AddIdMapped<RewardBoxDefinition>();
    sheets.AddIdMapped<RewardBoxItemDefinition>();
    sheets.AddIdMapped<RewardBoxThemeDefinition>();
    sheets.AddIdMapped<RewardTypeDefinition>();
    sheets.AddIdMapped<RarityDefinition>();
    sheets.AddIdTabbed<RarityWeightTableDefinition>();
    sheets.AddIdTabbed<RewardPoolDefinition>();
    sheets.AddIdMapped<TieredRewardDefinition>();
    sheets.AddIdTabbed<TieredRewardTableDefinition>();

    sheets.AddIdMapped<ResourceDefinition>();

    sheets.AddIdMapped<StoreCategoryDefinition>();
    sheets.AddIdTabbed<StoreItemsDefinition>();
    sheets.AddIdMapped<StoreItemThemeDefinition>();
    sheets.AddIdMapped<IAPDefinition>();
    // Cost overrides belong to the store's group, but are added as a configuration, like the ad
    // and VIP settings below, and not by id.
    sheets.AddConfig<CostOverrideDefinition>();

    sheets.AddConfig<AdWatchConfigurationDefinition>();
    sheets.AddConfig<VIPConfigurationDefinition>();
}

} // namespace vallowyn
