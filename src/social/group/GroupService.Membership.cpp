#include "social/group/GroupService.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/math/Ids.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/social/IActivityLogService.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger GroupServiceMembershipLog("GroupService");

constexpr int EveryMember = 999999;
constexpr int EntriesShownOnJoining = 20;

// An id from a link or a text field goes into database paths, so it must be nothing but an id.
bool HasGroupIdFormat(std::string_view id) {
    constexpr std::string_view pattern = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    return std::ranges::equal(id, pattern, [](char actual, char wanted) {
        return wanted == '-' ? actual == '-' : (actual >= '0' && actual <= '9') || (actual >= 'a' && actual <= 'f');
    });
}

} // namespace

Task<ServiceResponse<std::string>> GroupService::JoinGroup(std::string groupId) {
    groupId = Trim(groupId);
    const auto turn = co_await _membership.Acquire();
    if (groupId == GroupId()) co_return Error(ErrorCodes::PlayerAlreadyInGroup);
    if (!HasGroupIdFormat(groupId)) co_return Error(ErrorCodes::GroupNotFound);

    const auto members = co_await ReadMembers(groupId);
    if (!members || members->empty()) co_return Error(ErrorCodes::GroupNotFound);
    if (std::ssize(*members) >= MaxGroupSize) co_return Error(ErrorCodes::GroupFull);

    if (IsInGroup()) {
        const auto departure = co_await Depart();
        if (departure.HasError()) co_return Error(departure.ErrorCode);
    }

    // The old group is behind the player now, so one who is not let in (somebody took the last place) starts afresh.
    _group->Id.Set(groupId);
    if (!co_await AddLocalPlayer(PlayerRole::Member)) {
        co_await CreateGroup();
        co_return Error(ErrorCodes::DatabaseUnavailable);
    }
    co_await BindDatabaseProperties();
    co_await AnnounceArrival();
    co_return Ok(GroupId());
}

Task<> GroupService::AnnounceArrival() {
    MessageBroker::Default().Publish(ClearChatLogEvent{});
    co_await _activityLog.RefreshLog(EntriesShownOnJoining);

    const auto log = _activityLog.GetActivityLog();
    const auto entries = log->LogItems.Items();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) log->LatestLogItem.Set(*entry);

    _activityLog.LogActivity(ActivityLogCategory::PlayerJoined, _player.GetPlayer(), LocalUserId()).Detach();
    _telemetry.LogTelemetry(TagEvent::GroupJoined, {{"groupId", GroupId()}});
    _telemetry.LogAttributionEvent(TelemetryEvent("af_join_community"));
}

Task<ServiceResponse<std::string>> GroupService::LeaveGroup() {
    const auto turn = co_await _membership.Acquire();
    if (!IsInGroup()) co_return Error(ErrorCodes::PlayerNotInGroup);

    const auto departure = co_await Depart();
    if (departure.HasError()) co_return Error(departure.ErrorCode);
    co_await CreateGroup();
    co_return Ok(GroupId());
}

// Takes the player out of the group and into none. The members are read afresh, because whoever believes to be the last
// one deletes the group, and the mirror may not have loaded yet.
Task<ServiceResponse<bool>> GroupService::Depart() {
    const auto members = co_await ReadMembers(GroupId());
    if (!members) co_return Error(ErrorCodes::DatabaseUnavailable);
    _group->Members.Set(*members);

    const std::string userId = LocalUserId();
    if (WouldLeaveGroupWithoutFounder(userId)) co_return Error(ErrorCodes::CannotProceedWithoutAssigningNewFounder);
    if (members->contains(userId)) {
        _activityLog.LogActivity(ActivityLogCategory::PlayerLeft, _player.GetPlayer(), userId).Detach();
        const auto removal = co_await RemoveGroupMember(userId);
        if (removal.HasError()) co_return removal;
    }
    _telemetry.LogTelemetry(TagEvent::GroupLeft, {{"groupId", GroupId()}});

    if (members->contains(userId) && members->size() == 1 && Members().empty()) {
        _telemetry.LogTelemetry(TagEvent::GroupDestroyed, {{"groupId", GroupId()}});
        co_await _database.Unset(GroupModel::GetBasePath(GroupId()));
    }
    ForgetGroup();
    co_return Ok(true);
}

// After a load: follows the player's group, found again where it exists, and makes the first one only where none does.
Task<> GroupService::SettleInGroup() {
    const auto turn = co_await _membership.Acquire();
    // A new player's group has its id before the first wait, as if no other were found.
    const bool isFounding = !IsInGroup();
    if (isFounding) _group->Id.Set(NewGuid(Random::Shared()));
    const std::string founded = GroupId();

    co_await FollowRecordedGroup(isFounding);
    if (isFounding && GroupId() == founded) co_return co_await FoundGroup();

    co_await BindDatabaseProperties();
    if (!Members().empty()) co_return;

    // A group whose founding never reached the database would hold its player for good, with no right to do anything.
    const auto members = co_await ReadMembers(GroupId());
    if (members && members->empty() && co_await AddLocalPlayer(PlayerRole::OriginalFounder)) {
        co_await BindDatabaseProperties();
    }
}

// The server files the player's chat and trades under the group that the player's record names, and a save can lag
// behind it: one from a second device, one whose upload was lost after a join, one brought in from another game. A save
// whose group was founded again, or a new save for an old account, would then put the player in a second group, with
// their trades in one and their chat in the other. So a group that the record names and that holds the player is the
// player's group, whatever the save says; a solo group that the save names and that holds the player alone is left
// behind, as a join leaves it.
Task<> GroupService::FollowRecordedGroup(bool isFounding) {
    const auto recorded = co_await _database.Get<std::string>(RecordPath());
    if (!recorded || *recorded == GroupId() || !HasGroupIdFormat(*recorded)) co_return;
    const auto members = co_await ReadMembers(*recorded);
    if (!members || !members->contains(LocalUserId())) co_return;

    if (!isFounding) co_await LeaveStaleSoloGroup();
    ForgetGroup();
    _group->Id.Set(*recorded);
}

// A community keeps its name and its other members: only an unnamed group of the player alone goes.
Task<> GroupService::LeaveStaleSoloGroup() {
    const std::string staleId = GroupId();
    const auto members = co_await ReadMembers(staleId);
    if (!members || members->size() != 1 || !members->contains(LocalUserId())) co_return;
    const auto name = co_await _database.Get<std::string>(GroupModel::GetNamePath(staleId));
    if (!name || !name->empty()) co_return;

    // Only an empty group may be removed.
    if (!co_await _database.Unset(fmt::format("{}/{}", GroupModel::GetMembersPath(staleId), LocalUserId()))) co_return;
    _telemetry.LogTelemetry(TagEvent::GroupMemberRemove, {{"groupId", staleId}, {"playerId", LocalUserId()}});
    _telemetry.LogTelemetry(TagEvent::GroupDestroyed, {{"groupId", staleId}});
    co_await _database.Unset(GroupModel::GetBasePath(staleId));
}

Task<> GroupService::CreateGroup() {
    _group->Id.Set(NewGuid(Random::Shared()));
    co_await FoundGroup();
}

// Writes the group of the id just made, with the player as its founder.
Task<> GroupService::FoundGroup() {
    co_await AddLocalPlayer(PlayerRole::OriginalFounder);
    BindDatabaseProperties().Detach();
}

Task<bool> GroupService::AddLocalPlayer(PlayerRole role) {
    const auto member =
        std::make_shared<GroupMemberModel>(GroupMemberModel{.UserId = LocalUserId(),
                                                            .Name = _player.GetPlayer()->Name.Value(),
                                                            .Role = role,
                                                            .JoinDate = TimeHelper::CurrentUTCTimeInSeconds()});
    member->ResetWeeklyContent();

    // The server files the player's chat and trades under the group that this path names.
    if (!co_await _database.Set(RecordPath(), GroupId())) co_return false;

    // A write whose reply was lost may have taken a place in the group all the same.
    if (!co_await _database.Set(MemberPath(member->UserId), *member)) {
        const auto members = co_await ReadMembers(GroupId());
        if (!members || !members->contains(member->UserId)) co_return false;
    }

    GroupMembers members = Members();
    members.insert_or_assign(member->UserId, member);
    _group->Members.Set(std::move(members));
    _telemetry.LogTelemetry(TagEvent::GroupMemberAdd, {{"groupId", GroupId()}, {"playerId", member->UserId}});
    co_return true;
}

bool GroupService::WouldLeaveGroupWithoutFounder(const std::string& userId) const {
    const auto member = Members().ValueOr(userId);
    return member && member->HoldsFounderRole() && Members().size() >= 2 && !IsThereMoreThanOneFounderInGroup();
}

Task<ServiceResponse<bool>> GroupService::RemoveGroupMember(std::string userId) {
    if (WouldLeaveGroupWithoutFounder(userId)) co_return Error(ErrorCodes::CannotProceedWithoutAssigningNewFounder);
    if (!co_await _database.Unset(MemberPath(userId))) co_return Error(ErrorCodes::DatabaseUnavailable);

    GroupMembers members = Members();
    members.erase(userId);
    _group->Members.Set(std::move(members));
    _telemetry.LogTelemetry(TagEvent::GroupMemberRemove, {{"groupId", GroupId()}, {"playerId", userId}});
    co_return Ok(true);
}

Task<std::optional<GroupMembers>> GroupService::ReadMembers(const std::string& groupId) {
    return _database.Get<GroupMembers>(GroupModel::GetMembersPath(groupId), /*endAt=*/{}, EveryMember);
}

// A listener whose first read fails still stays, so this only waits for the reads and never fails itself.
Task<> GroupService::BindDatabaseProperties() {
    UnbindDatabaseProperties();
    const std::string id = GroupId();
    const std::vector<Task<>> firstReads{_database.Bind(_bindings, GroupModel::GetNamePath(id), _group->Name),
                                         _database.Bind(_bindings, GroupModel::GetSloganPath(id), _group->Slogan),
                                         _database.Bind(_bindings, GroupModel::GetIconPath(id), _group->Icon),
                                         _database.Bind(_bindings, GroupModel::GetMembersPath(id), _group->Members),
                                         _database.Bind(_bindings, GroupModel::GetLastPlayerStatResetEventIdPath(id),
                                                        _group->LastPlayerStatResetEventId),
                                         _activityLog.ListenForActivity(_group)};

    for (const Task<>& read : firstReads) {
        co_await read.Settled();
        if (const auto failure = read.Failure())
            GroupServiceMembershipLog.Warn("The group could not be read.", failure);
    }
}

void GroupService::UnbindDatabaseProperties() {
    _bindings.Clear();
    _activityLog.RemoveActivityListener(*_group);
}

// Listeners pass on only values that exist, so whatever the next group lacks would otherwise show this one's.
void GroupService::ForgetGroup() {
    UnbindDatabaseProperties();
    _group->Id.Set({}, /*updateAnyway=*/true);
    _group->Name.Set({}, /*updateAnyway=*/true);
    _group->Slogan.Set({});
    _group->Icon.Set({});
    _group->Members.Set({});
    _group->LastPlayerStatResetEventId.Set({});
    _activityLog.ClearClientSideActivityLog();
}

} // namespace vallowyn
