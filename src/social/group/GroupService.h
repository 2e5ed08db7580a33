/*
 * Declares the service that holds one mirrored group model and offers its editing, membership,
 * weekly and head start operations, together with the hooks for saving and loading. Everything is
 * read from the one model in _group, whose id decides whether the player is in a group at all.
 * Public calls answer through ServiceResponse, and those that have to wait are tasks. The private
 * helpers build database paths, test permissions and move the player between groups.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/Semaphore.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/social/IGroupService.h"

namespace vallowyn {

// Forward declarations are enough, because the class holds these as references; the full headers
// are needed where their methods are called.
class IActivityLogService;
class IDynamicLinkAPI;
class IHttpDataSource;
class IRealtimeDatabaseAPI;
class ISharedPlayerService;
class TelemetryAPI;

// The only writer of group data in the realtime database, and the keeper of its mirror.
//
// Other players change the group during any wait, so nothing here holds on to the members across one. Joining, leaving
// and creating are in GroupService.Membership.cpp; weekly counters and the head start in GroupService.Weekly.cpp.
class GroupService final : public Scope, public IGroupService, public IPersistableService {
public:
    // Fixed in the code: GetMaxGroupSize answers with this number without asking the server.
    static constexpr int MaxGroupSize = 4;

    GroupService(TelemetryAPI& telemetry, ISharedPlayerService& player, IActivityLogService& activityLog,
                 IHttpDataSource& server, IRealtimeDatabaseAPI& database, IDynamicLinkAPI& links);

    // The same model object for the whole life of the service. Whoever keeps the pointer sees the
    // contents change when the player changes group, rather than holding a snapshot of the old
    // one.
    const std::shared_ptr<GroupModel>& GetGroup() const override { return _group; }
    std::shared_ptr<GroupMemberModel> GetLocalPlayerFromGroup() const override;
    // An empty id is the one sign of having no group. It says nothing about whether the members
    // have been mirrored yet.
    bool IsInGroup() const override { return !GroupId().empty(); }
    bool DoesRoleHavePermission(PlayerRole role, GroupAction action) const override;
    ServiceResponse<int> GetMaxGroupSize() const override { return Ok(MaxGroupSize); }

    // The text is taken by value, because a coroutine keeps its own copy across waits, while a
    // reference would need the caller's string to outlive the task.
    Task<ServiceResponse<std::string>> SetGroupName(std::string groupName) override;
    Task<ServiceResponse<std::string>> SetGroupSlogan(std::string groupSlogan) override;
    Task<ServiceResponse<std::string>> SetGroupIcon(std::string iconName) override;

    Task<ServiceResponse<std::string>> JoinGroup(std::string groupId) override;
    Task<ServiceResponse<std::string>> LeaveGroup() override;
    // Answers true as well when the user is not among the members, so true means absent or
    // removed, not that a kick took place.
    Task<ServiceResponse<bool>> KickGroupMember(std::string groupMemberUserId) override;
    Task<ServiceResponse<bool>> ChangePlayerRole(std::string targetMemberUserId, PlayerRole newRole) override;
    ServiceResponse<std::string> GetGroupInviteLink(const std::string& groupId,
                                                    const std::string& groupName) const override;

    Task<ServiceResponse<bool>> AddWeeklyData(WeeklyContent content, int count) override;
    ServiceResponse<int> GetTotalWeeklyContent(WeeklyContent contentType) const override;
    Task<ServiceResponse<bool>> ResetPlayerStats(std::shared_ptr<const SocialEventDefinition> eventDefinition,
                                                 std::string tieredRewardId) override;
    Task<ServiceResponse<bool>> ClearUnclaimedWeeklyTieredData() override;

    Task<ServiceResponse<bool>> AddLTEHeadstartContribution(std::string lteContextId, int amount) override;
    Task<ServiceResponse<HeadStartProgress>> GetCurrentHeadStartProgress(std::string lteContextId) override;
    Task<ServiceResponse<bool>> ClaimHeadStartReward(std::string lteContextId, std::string userId) override;
    Task<ServiceResponse<bool>> IsHeadStartRewardClaimed(std::string lteContextId, std::string playerId) override;

    void LoadStaticData(const StaticDataContext&) override {} // no rule of a group depends on a sheet
    // The same word stands in the path that RecordPath builds.
    std::string GetPersistenceKey() const override { return "group"; }
    bool IsContextualData() const override { return false; }
    // Restores the id at most; the work of settling into the group begins in PostLoadUserData, or
    // in CreateDefaultUserData for a new player.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

private:
    // A reference into the live model, which changes as soon as another id is set. Copy it into a
    // string before a wait if the old value is needed afterwards.
    const std::string& GroupId() const { return _group->Id.Value(); }
    // Also a view of the live model: take members out of it again after each wait instead of
    // keeping references or iterators.
    const GroupMembers& Members() const { return _group->Members.Value(); }
    const std::string& LocalUserId() const;
    std::string MemberPath(std::string_view userId) const;
    std::string RecordPath() const; // where the server reads which group is the player's

    // Asks about the local player's present role, and is false when that player is missing from
    // the members.
    bool DoesPlayerHavePermission(GroupAction action) const;
    bool IsThereMoreThanOneFounderInGroup() const;
    // An empty optional means that the change is allowed, so a caller treats a value as the
    // refusal.
    std::optional<ErrorCodes> RefusalOfRoleChange(const std::string& targetUserId, PlayerRole newRole) const;
    // The path and the property must name the same piece of data, as nothing checks that they
    // match.
    Task<ServiceResponse<std::string>> SetGroupText(GroupAction action, std::string path,
                                                    ModelProperty<std::string> GroupModel::* property,
                                                    std::string text);
    Task<ServiceResponse<bool>> WriteMember(std::string userId, GroupMemberModel member);

    Task<> SettleInGroup();
    Task<> FollowRecordedGroup(bool isFounding);
    Task<> LeaveStaleSoloGroup();
    Task<> CreateGroup();
    Task<> FoundGroup();
    Task<ServiceResponse<bool>> Depart();
    Task<> AnnounceArrival();
    Task<bool> AddLocalPlayer(PlayerRole role);
    bool WouldLeaveGroupWithoutFounder(const std::string& userId) const;
    Task<ServiceResponse<bool>> RemoveGroupMember(std::string userId);
    Task<std::optional<GroupMembers>> ReadMembers(const std::string& groupId);
    Task<> BindDatabaseProperties();
    void UnbindDatabaseProperties();
    void ForgetGroup();

    // These are references to services owned elsewhere, which have to outlive this one and any of
    // its tasks still running.
    TelemetryAPI& _telemetry;
    ISharedPlayerService& _player;
    IActivityLogService& _activityLog;
    IHttpDataSource& _server;
    IRealtimeDatabaseAPI& _database;
    IDynamicLinkAPI& _links;

    // The pointer is const and filled at construction, so it is never null and never replaced; a
    // change of group alters the model it points to.
    const std::shared_ptr<GroupModel> _group = std::make_shared<GroupModel>();
    SubscriptionGroup _bindings{*this};
    Semaphore _membership{*this}; // the player moves between groups one step at a time
};

} // namespace vallowyn
