/*
 * Decides which features are open to the player, from a list of held permission ids and the
 * feature sheet. LoadStaticData must run before the user data is loaded, because the sheet
 * supplies the initial permissions and filters the saved ones. The overloads that take a Feature
 * translate it to an id and pass it to those that take a string; a feature without a row is
 * ignored or answered with false. Holding a permission and having it count are separate matters:
 * HasPermission also asks whether the row is enabled.
 */
#include "progression/player/PermissionService.h"

#include <algorithm>

#include "base/text/Strings.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

void PermissionService::LoadStaticData(const StaticDataContext& staticData) {
    _features = staticData.GetDefinitions<FeatureDefinition>();
    _groups = staticData.GetDefinitions<PermissionGroupDefinition>();
    _levels = staticData.GetDefinition<PlayerLevelsDefinition>(DefaultDefinitionId);

    // Emptied first, so that a reload leaves no ids from the former sheet behind.
    _permissionIds.clear();
    // try_emplace keeps the first entry, so if two rows name the same feature, the enum overloads
    // reach only the first one met.
    for (const auto& [id, row] : _features) _permissionIds.try_emplace(row->Feature, id);
}

Task<> PermissionService::CreateDefaultUserData() {
    StartWithInitialPermissions();
    co_return;
}

// The sheet has the last word: what it opens from the start comes back, and what it no longer names is dropped.
Task<> PermissionService::LoadUserData(std::string userDataJson) {
    const auto saved = JsonConverter::Deserialize<PermissionModel>(userDataJson);
    // The initial ones go in first; a saved id that is among them is then skipped by
    // AddPermission, so the list holds it once.
    StartWithInitialPermissions();
    for (const std::string& id : saved.Permissions) {
        if (_features.contains(id)) AddPermission(id, RewardContext::None);
    }
    co_return;
}

std::string PermissionService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

void PermissionService::StartWithInitialPermissions() {
    // Makes a new model instead of clearing the old one, and fills it directly, so no
    // PermissionAdded telemetry is sent for initial permissions.
    _model = std::make_shared<PermissionModel>();
    for (const auto& [id, row] : _features) {
        if (row->InitiallyAvailable) _model->Permissions.Add(id);
    }
}

bool PermissionService::Holds(const std::string& permissionId) const {
    return std::ranges::find(_model->Permissions, permissionId) != _model->Permissions.end();
}

bool PermissionService::HasPermission(Feature feature) const {
    const std::string* id = _permissionIds.Find(feature);
    return id && HasPermission(*id);
}

bool PermissionService::HasPermission(const std::string& permissionId) const {
    const auto row = _features.ValueOr(permissionId);
    // An id without a row has no switch and depends on being held alone. A row that is switched
    // off gives false even if the id is held.
    return (!row || row->Enabled) && Holds(permissionId);
}

void PermissionService::AddPermission(Feature feature) {
    if (const std::string* id = _permissionIds.Find(feature)) AddPermission(*id, RewardContext::None);
}

// A permission that is switched off is still held, and counts as soon as it is switched on again.
void PermissionService::AddPermission(const std::string& permissionId, RewardContext context) {
    // Keeps each id in the list once and limits the telemetry to real additions.
    if (Holds(permissionId)) return;

    _model->Permissions.Add(permissionId);
    _telemetry.LogTelemetry(TagEvent::PermissionAdded, {{"permission", permissionId}, {"context", context}});
}

void PermissionService::RemovePermission(Feature feature) {
    if (const std::string* id = _permissionIds.Find(feature)) RemovePermission(*id, RewardContext::None);
}

void PermissionService::RemovePermission(const std::string& permissionId, RewardContext context) {
    const std::string id = permissionId; // the argument may be the very entry that is removed
    _model->Permissions.Remove(id);
    _telemetry.LogTelemetry(TagEvent::PermissionRemoved, {{"permission", id}, {"context", context}});
}

// Only adds: permissions held before stay. An unknown group changes nothing.
void PermissionService::ApplyPermissionGroup(const std::string& permissionGroupId) {
    const auto group = _groups.ValueOr(permissionGroupId);
    if (!group) return;

    for (const std::string& id : SplitTrimmed(group->Features, ',')) AddPermission(id, RewardContext::None);
}

void PermissionService::OverwritePermissionGroup(const std::string& permissionGroupId) {
    // Everything goes, the initial permissions included, unless the group lists them again. With
    // an unknown group the list stays empty.
    _model->Permissions.Clear();
    ApplyPermissionGroup(permissionGroupId);
}

// Walks the level table in its own order and answers with the first level whose rewards grant the
// feature. No value means that no level grants it, which also holds for a feature that is open
// from the start and appears in no reward.
std::optional<int> PermissionService::GetOpeningLevel(Feature feature) const {
    const std::string* id = _permissionIds.Find(feature);
    if (!id || !_levels) return std::nullopt;
    // A reward can name the feature's id directly or name a group that lists it. If level 4
    // rewards a group with the features "a, b" and level 6 rewards "b" itself, the answer for "b"
    // is 4.
    const auto grants = [&](const Reward& reward) {
        if (reward.Type == RewardType::Feature) return reward.Id == *id;
        if (reward.Type != RewardType::PermissionGroup) return false;
        const auto group = _groups.ValueOr(reward.Id);
        if (!group) return false;
        const auto members = SplitTrimmed(group->Features, ',');
        return std::ranges::find(members, *id) != members.end();
    };
    for (const auto& level : _levels->Items) {
        if (level && !level->Rewards.IsEmpty() && std::ranges::any_of(level->Rewards.ToList(), grants))
            return level->Level;
    }
    return std::nullopt;
}

void PermissionService::GrantAll() {
    // Rows that are switched off are granted too, but HasPermission stays false for them until
    // they are enabled.
    for (const std::string& id : _features.Keys()) AddPermission(id, RewardContext::None);
}

} // namespace vallowyn
