/*
 * Builds the one table of sheet kinds that the whole game shares. The first call to GameSheets
 * runs CollectSheets, which lets the core, the backend and each feature area register their own
 * sheets, and then moves the listed names to the front. Later calls return the same table. A
 * feature area adds its sheets in its own register function, while their place in the loading
 * order is decided here by name.
 */
#include "contracts/GameSheets.h"

#include <string_view>

#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/backend/BackendSheets.h"
#include "contracts/economy/EconomyDefinitions.h"
#include "contracts/impact/ImpactDefinitions.h"
#include "contracts/island/IslandDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/NarrativeDefinitions.h"
#include "contracts/progression/ProgressionDefinitions.h"
#include "contracts/social/SocialDefinitions.h"

namespace vallowyn {
namespace {

// A new sheet need not be listed: it is then loaded after these.
// clang-format off
constexpr std::string_view LoadOrder[] = {
    "AnimalDefinition", "AnimalLevelDefinition", "AnimalAbilityDefinition", "AnimalAbilityModifierDefinition",
    "AnimalTypeDefinition", "BadgeDefinition", "CameraFocusOnPlayerLevelUpDefinition", "GeneratorDefinition",
    "LootTableDefinition", "MergeGridDefinition", "MergeGridCellDefinition", "MergeObjectDefinition",
    "PlantableDefinition", "PlantableMilestoneDefinition", "PlayerLevelsDefinition", "PlayerAvatarDefinition",
    "PlayerDetailThemeDefinition", "ResourceDefinition", "RewardBoxDefinition", "RewardBoxItemDefinition",
    "RewardTypeDefinition", "RewardBoxThemeDefinition", "SocialEventDefinition", "TagDefinition", "LTEDefinition",
    "TaskChainDefinition", "TileDefinition", "BiomeDefinition", "UpgradeChainDefinition", "UpgradeDefinition",
    "BoostDefinition", "StoreCategoryDefinition", "StoreItemsDefinition", "StoryChainDefinition",
    "AdWatchConfigurationDefinition", "TovrelConfigurationDefinition", "TovrelRewardLadderDefinition",
    "DialogVoiceDefinition", "ConfigurationDefinition", "NarrativeChapterDefinition", "NarrativeStepChainDefinition",
    "TieredRewardDefinition", "TieredRewardTableDefinition", "FeatureDefinition", "LeaderboardDefinition",
    "DebugAccessDefinition", "RarityDefinition", "PermissionGroupDefinition", "IAPDefinition", "MapDefinition",
    "StaticDataDefinition", "LocalNotificationDefinition", "GeneratorModifierDefinition", "StoreItemThemeDefinition",
    "SpawnerDefinition", "LocalizationDefinition", "ContentResolutionDefinition", "NodeDefinition",
    "NodeGroupDefinition", "SetPieceDefinition", "SetPieceGroupDefinition", "ZoneDefinition", "TaskPoolDefinition",
    "TaskPoolChallengeRatingDefinition", "TaskPoolBucketDefinition", "VIPConfigurationDefinition",
    "PlantableActivationDefinition", "DialogPoolDefinition", "RarityWeightTableDefinition", "RewardPoolDefinition",
    "MergeStorageDefinition", "CostOverrideDefinition", "SharedConfigurationDefinition", "DailyTaskDefinition",
};
// clang-format on

StaticDataMappings CollectSheets() {
    // The table is filled as a local and handed out only when complete and ordered, so callers of
    // GameSheets see no half-built state.
    StaticDataMappings sheets;
    RegisterCoreSheets(sheets);
    RegisterBackendSheets(sheets);
    RegisterAnimalDefinitions(sheets);
    RegisterEconomyDefinitions(sheets);
    RegisterImpactDefinitions(sheets);
    RegisterIslandDefinitions(sheets);
    RegisterMergeDefinitions(sheets);
    RegisterNarrativeDefinitions(sheets);
    RegisterProgressionDefinitions(sheets);
    RegisterSocialDefinitions(sheets);
    // This comes after all the registrations, so that the order is applied to the full set of
    // sheets. The entries are plain strings, so the compiler does not notice when a definition is
    // renamed and its entry here is not.
    sheets.PutFirst(LoadOrder);
    return sheets;
}

} // namespace

const StaticDataMappings& GameSheets() {
    // Initialization of a local static runs once, even when several threads arrive together. A
    // register function must not call GameSheets itself, since that would enter the initialization
    // again while it is still running. The reference stays valid until the statics are destroyed
    // at exit.
    static const StaticDataMappings sheets = CollectSheets();
    return sheets;
}

} // namespace vallowyn
