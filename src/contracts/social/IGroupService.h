#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "contracts/social/GroupModel.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

struct SocialEventDefinition;

// Keeps the player in exactly one group, and changes that group under the rights of the player's role.
class IGroupService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, PlayerAlreadyInGroup, PlayerNotInGroup, NoActiveEvent, GroupFull, GroupNotFound,
                         PermissionDenied, PlayerAlreadyHasThisRole, NotEnoughPlayersInGroup,
                         CannotProceedWithoutAssigningNewFounder, DatabaseUnavailable);

    virtual ~IGroupService() = default;

    virtual const std::shared_ptr<GroupModel>& GetGroup() const = 0;
    // Null for a player who has been kicked, and until the members have loaded.
    virtual std::shared_ptr<GroupMemberModel> GetLocalPlayerFromGroup() const = 0;
    virtual bool IsInGroup() const = 0;
    virtual bool DoesRoleHavePermission(PlayerRole role, GroupAction action) const = 0;
    virtual ServiceResponse<int> GetMaxGroupSize() const = 0;

    // These answer the new value, which is not checked here.
    virtual Task<ServiceResponse<std::string>> SetGroupName(std::string groupName) = 0;
    virtual Task<ServiceResponse<std::string>> SetGroupSlogan(std::string groupSlogan) = 0;
    virtual Task<ServiceResponse<std::string>> SetGroupIcon(std::string iconName) = 0;

    // These answer the id of the group that the player is in afterwards.
    virtual Task<ServiceResponse<std::string>> JoinGroup(std::string groupId) = 0;
    virtual Task<ServiceResponse<std::string>> LeaveGroup() = 0;

    virtual Task<ServiceResponse<bool>> KickGroupMember(std::string groupMemberUserId) = 0;
    virtual Task<ServiceResponse<bool>> ChangePlayerRole(std::string targetMemberUserId, PlayerRole newRole) = 0;
    virtual ServiceResponse<std::string> GetGroupInviteLink(const std::string& groupId,
                                                            const std::string& groupName) const = 0;

    virtual Task<ServiceResponse<bool>> AddWeeklyData(WeeklyContent content, int count) = 0;
    virtual ServiceResponse<int> GetTotalWeeklyContent(WeeklyContent contentType) const = 0;
    // Starts a new week, once for each event. With a tiered reward, the members may claim it for the week that ends.
    virtual Task<ServiceResponse<bool>> ResetPlayerStats(std::shared_ptr<const SocialEventDefinition> eventDefinition,
                                                         std::string tieredRewardId) = 0;
    virtual Task<ServiceResponse<bool>> ClearUnclaimedWeeklyTieredData() = 0;

    virtual Task<ServiceResponse<bool>> AddLTEHeadstartContribution(std::string lteContextId, int amount) = 0;
    virtual Task<ServiceResponse<HeadStartProgress>> GetCurrentHeadStartProgress(std::string lteContextId) = 0;
    virtual Task<ServiceResponse<bool>> ClaimHeadStartReward(std::string lteContextId, std::string userId) = 0;
    // Of the local player when no id is given. Having nothing to claim, or no answer, counts as claimed.
    virtual Task<ServiceResponse<bool>> IsHeadStartRewardClaimed(std::string lteContextId,
                                                                 std::string playerId = {}) = 0;
};

} // namespace vallowyn
