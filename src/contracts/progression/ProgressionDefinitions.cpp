/*
 * Registers the progression definitions with the static data mappings, choosing for each type one
 * of three ways to add it. Types made of single records go in by id, while those that hold rows go
 * in as tabs.
 */
#include "contracts/progression/ProgressionDefinitions.h"

#include "contracts/progression/DailyTaskModel.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskPoolDefinitions.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

// Row types such as PlayerLevelItem and TaskDefinition are not added themselves; they come in
// through the definition that holds them.
void RegisterProgressionDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdMapped<BadgeDefinition>();
    sheets.AddIdMapped<PlayerAvatarDefinition>();
    sheets.AddIdMapped<PlayerDetailThemeDefinition>();
    sheets.AddIdMapped<DebugAccessDefinition>();

    sheets.AddItemizedTab<PlayerLevelsDefinition>();
    sheets.AddItemizedTab<CameraFocusOnPlayerLevelUpDefinition>();

    sheets.AddIdMapped<FeatureDefinition>();
    sheets.AddIdMapped<PermissionGroupDefinition>();

    // Chains hold rows as the level definitions do, but are added through the call that goes by
    // id.
    sheets.AddIdTabbed<TaskChainDefinition>();
    sheets.AddIdMapped<DailyTaskDefinition>();
    sheets.AddIdMapped<TaskPoolDefinition>();
    sheets.AddIdTabbed<TaskPoolChallengeRatingDefinition>();
    sheets.AddItemizedTab<TaskPoolBucketDefinition>();
}

} // namespace vallowyn
