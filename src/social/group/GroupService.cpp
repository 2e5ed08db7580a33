/*
 * Checks and carries out the changes that the local player makes to the group, and restores the
 * group's id from a save. A change of text or role runs in stages: the local player's role is
 * tested against the mirrored model, the new value is written to the realtime database, and after
 * a successful write the mirror and the telemetry follow. The write is a wait during which the
 * group can change, so mirrored data has to be looked up afresh after it. Kicking ends in
 * RemoveGroupMember, while loading hands over to SettleInGroup, which runs detached.
 */
#include "social/group/GroupService.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/text/Strings.h"
#include "contracts/backend/IDynamicLinkAPI.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/social/IActivityLogService.h"
#include "core/json/JsonConverter.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

GroupService::GroupService(TelemetryAPI& telemetry, ISharedPlayerService& player, IActivityLogService& activityLog,
                           IHttpDataSource& server, IRealtimeDatabaseAPI& database, IDynamicLinkAPI& links)
    : _telemetry(telemetry), _player(player), _activityLog(activityLog), _server(server), _database(database),
      _links(links) {}

// Null has two meanings here: there is no group, or there is one whose mirrored members do not
// include the local player. Callers have to test for it even when IsInGroup is true.
std::shared_ptr<GroupMemberModel> GroupService::GetLocalPlayerFromGroup() const {
    return IsInGroup() ? Members().ValueOr(LocalUserId()) : nullptr;
}

// Looks at the two arguments alone, not at the group. A moderator gets true for KickMember and
// false for KickFounder; a plain member falls to the default and gets false for everything.
bool GroupService::DoesRoleHavePermission(PlayerRole role, GroupAction action) const {
    const bool concernsFounders = action == GroupAction::PromoteToFounder || action == GroupAction::DemoteFounder ||
                                  action == GroupAction::KickFounder;
    switch (role) {
    case PlayerRole::OriginalFounder:
    case PlayerRole::Founder: return true;
    case PlayerRole::Moderator: return !concernsFounders;
    default: return false;
    }
}

Task<ServiceResponse<std::string>> GroupService::SetGroupName(std::string groupName) {
    // Read before the write, because a successful SetGroupText puts the new name into the mirror
    // and the old one would be lost to the telemetry.
    const std::string previous = _group->Name.Value();
    const auto result = co_await SetGroupText(GroupAction::ChangeName, GroupModel::GetNamePath(GroupId()),
                                              &GroupModel::Name, groupName);
    if (result.HasError()) co_return result;

    _telemetry.LogTelemetry(TagEvent::GroupRenamed,
                            {{"groupId", GroupId()}, {"nameFrom", previous}, {"nameTo", groupName}});
    co_return result;
}

Task<ServiceResponse<std::string>> GroupService::SetGroupSlogan(std::string groupSlogan) {
    // The path is built from the group that is current at this moment, so the write stays aimed at
    // that group even if the player moves on during the wait.
    const auto result = co_await SetGroupText(GroupAction::ChangeSlogan, GroupModel::GetSloganPath(GroupId()),
                                              &GroupModel::Slogan, groupSlogan);
    if (result.HasError()) co_return result;

    _telemetry.LogTelemetry(TagEvent::GroupSloganChanged, {{"groupId", GroupId()}, {"newGroupSlogan", groupSlogan}});
    co_return result;
}

Task<ServiceResponse<std::string>> GroupService::SetGroupIcon(std::string iconName) {
    // Kept for the telemetry, as with the name: after the write the mirror may already show the
    // new icon.
    const std::string previous = _group->Icon.Value();
    const auto result =
        co_await SetGroupText(GroupAction::ChangeIcon, GroupModel::GetIconPath(GroupId()), &GroupModel::Icon, iconName);
    if (result.HasError()) co_return result;

    _telemetry.LogTelemetry(TagEvent::GroupIconChanged,
                            {{"groupId", GroupId()}, {"previousIcon", previous}, {"newIcon", iconName}});
    co_return result;
}

// Shared by the three setters; the member pointer tells which property of the mirror belongs to
// the path being written. The mirror is left as it was when permission is missing or the write
// fails.
Task<ServiceResponse<std::string>> GroupService::SetGroupText(GroupAction action, std::string path,
                                                              ModelProperty<std::string> GroupModel::* property,
                                                              std::string text) {
    if (!DoesPlayerHavePermission(action)) co_return Error(ErrorCodes::PermissionDenied);

    // A copy, because GroupId returns a reference into the live model and would compare equal to
    // itself after the wait.
    const std::string groupId = GroupId();
    if (!co_await _database.Set(path, text)) co_return Error(ErrorCodes::DatabaseUnavailable);
    // If the player goes from g1 to g2 during the write, g1 has its new text in the database and
    // the mirror, which now shows g2, is left alone. The answer is still Ok, since the write
    // succeeded.
    if (GroupId() == groupId) ((*_group).*property).Set(text, /*updateAnyway=*/true);
    co_return Ok(text);
}

Task<ServiceResponse<bool>> GroupService::KickGroupMember(std::string groupMemberUserId) {
    if (!DoesPlayerHavePermission(GroupAction::KickMember)) co_return Error(ErrorCodes::PermissionDenied);

    const auto target = Members().ValueOr(groupMemberUserId);
    // A member who is already gone counts as kicked. The permission test comes first, so a plain
    // member is refused even for an unknown id.
    if (!target) co_return Ok(true);
    // Nobody can kick the original founder. Without this line even a moderator could, because the
    // next test looks at the Founder role alone.
    if (target->Role == PlayerRole::OriginalFounder) co_return Error(ErrorCodes::PermissionDenied);
    if (target->Role == PlayerRole::Founder && !DoesPlayerHavePermission(GroupAction::KickFounder)) {
        co_return Error(ErrorCodes::PermissionDenied);
    }
    co_return co_await RemoveGroupMember(groupMemberUserId);
}

Task<ServiceResponse<bool>> GroupService::ChangePlayerRole(std::string targetMemberUserId, PlayerRole newRole) {
    if (const auto refusal = RefusalOfRoleChange(targetMemberUserId, newRole)) co_return Error(*refusal);

    // The lookup with at relies on RefusalOfRoleChange having found the member, with no wait in
    // between. Working on a copy keeps the mirror at the old role if the write fails.
    GroupMemberModel changed = *Members().at(targetMemberUserId);
    const PlayerRole previousRole = std::exchange(changed.Role, newRole);
    const auto written = co_await WriteMember(targetMemberUserId, changed);
    if (written.HasError()) co_return written;

    // Looked up again, since the member may have left or been replaced in the mirror during the
    // write.
    if (const auto target = Members().ValueOr(targetMemberUserId)) target->Role = newRole;
    _telemetry.LogTelemetry(TagEvent::GroupMemberRoleChanged, {{"groupId", GroupId()},
                                                               {"playerId", targetMemberUserId},
                                                               {"PreviousRole", previousRole},
                                                               {"NewRole", newRole}});
    // Detached, so the caller gets the answer without waiting for the activity log, and the
    // outcome of that entry does not affect it.
    _activityLog
        .LogActivity(ActivityLogCategory::PlayerRoleChanged, _player.GetPlayer(), EnumName(newRole),
                     {{"targetPlayerId", targetMemberUserId}})
        .Detach();
    co_return Ok(true);
}

// Returns the first reason against the change, or nullopt when it may go ahead. The order of the
// tests decides which error a caller sees: someone without permission gets PermissionDenied before
// it matters whether the target exists.
std::optional<IGroupService::ErrorCodes> GroupService::RefusalOfRoleChange(const std::string& targetUserId,
                                                                           PlayerRole newRole) const {
    if (!GetLocalPlayerFromGroup()) return ErrorCodes::PlayerNotInGroup;
    if (Members().size() < 2) return ErrorCodes::NotEnoughPlayersInGroup;

    // Each role that can be given needs its own permission. OriginalFounder matches none of the
    // three cases, so it cannot be handed out, not even by a founder.
    const bool mayGiveRole =
        (newRole == PlayerRole::Founder && DoesPlayerHavePermission(GroupAction::PromoteToFounder)) ||
        (newRole == PlayerRole::Moderator && DoesPlayerHavePermission(GroupAction::PromoteToModerator)) ||
        (newRole == PlayerRole::Member && DoesPlayerHavePermission(GroupAction::DemoteModerator));
    if (!mayGiveRole) return ErrorCodes::PermissionDenied;

    const auto target = Members().ValueOr(targetUserId);
    if (!target) return ErrorCodes::PlayerNotInGroup;
    if (target->Role == newRole) return ErrorCodes::PlayerAlreadyHasThisRole;
    if (target->Role == PlayerRole::OriginalFounder) return ErrorCodes::PermissionDenied;
    // The test above concerns the new role, this one the role being lost. A moderator turning a
    // founder into a Member passes the first through DemoteModerator and is stopped here.
    if (target->Role == PlayerRole::Founder) {
        if (!DoesPlayerHavePermission(GroupAction::DemoteFounder)) return ErrorCodes::PermissionDenied;
        // The group must keep a founder: with a count of 1 the demotion is refused until somebody
        // else has been promoted.
        if (!IsThereMoreThanOneFounderInGroup()) return ErrorCodes::CannotProceedWithoutAssigningNewFounder;
    }
    return std::nullopt;
}

ServiceResponse<std::string> GroupService::GetGroupInviteLink(const std::string& groupId,
                                                              const std::string& groupName) const {
    // A link without a group would invite nobody anywhere: the screens take the empty text as "no group".
    if (Trim(groupId).empty()) return Ok(std::string());
    return Ok(_links.GetGroupInviteLink(groupId, groupName));
}

Task<> GroupService::LoadUserData(std::string userDataJson) {
    // Of the saved model the id alone is taken; the name, the members and the rest of the save are
    // not copied into the mirror.
    const std::string savedId = JsonConverter::Deserialize<GroupModel>(userDataJson).Id.Value();
    // Loading a save of the group already held keeps the mirror as it is instead of dropping and
    // refilling it.
    if (savedId == GroupId()) co_return;
    ForgetGroup();
    _group->Id.Set(savedId);
}

// A new player's group has its id before the first wait, and so in the first save.
Task<> GroupService::CreateDefaultUserData() {
    SettleInGroup().Detach();
    co_return;
}

Task<> GroupService::PostLoadUserData() {
    // Detached, so that loading finishes without waiting for the group to be settled.
    SettleInGroup().Detach();
    co_return;
}

std::string GroupService::GetDataForPersistence() {
    return JsonConverter::Serialize(*_group);
}

const std::string& GroupService::LocalUserId() const {
    // The reference points into the player's model, so copy the id if it has to outlast that
    // model.
    return _player.GetPlayer()->UserId;
}

// Depends on the group that is current at the call: for user u7 it is that group's members path
// followed by /u7.
std::string GroupService::MemberPath(std::string_view userId) const {
    return fmt::format("{}/{}", GroupModel::GetMembersPath(GroupId()), userId);
}

// Depends on the player and not on the group, so it can be built without one: for u7 it gives
// /players/u7/data/group/id.
std::string GroupService::RecordPath() const {
    return fmt::format("/players/{}/data/group/id", LocalUserId());
}

bool GroupService::DoesPlayerHavePermission(GroupAction action) const {
    const auto member = GetLocalPlayerFromGroup();
    return member && DoesRoleHavePermission(member->Role, action);
}

bool GroupService::IsThereMoreThanOneFounderInGroup() const {
    return std::ranges::count_if(Members().Values(), &GroupMemberModel::HoldsFounderRole) > 1;
}

// Writes the whole member, not single fields, and leaves the mirror to the caller.
Task<ServiceResponse<bool>> GroupService::WriteMember(std::string userId, GroupMemberModel member) {
    if (!co_await _database.Set(MemberPath(userId), member)) co_return Error(ErrorCodes::DatabaseUnavailable);
    co_return Ok(true);
}

} // namespace vallowyn
