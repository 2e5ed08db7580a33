/*
 * Keeps the members' weekly counters, closes a week for the whole group and passes head start
 * calls to the server. During a week AddWeeklyData raises the local player's counters;
 * ResetPlayerStats then turns the key total into an unclaimed tier on each member who earned keys
 * and starts the counters afresh. WeeklyRewardService later clears that tier through
 * ClearUnclaimedWeeklyTieredData before granting it. Counters and tiers live in the member records
 * shared with the rest of GroupService, while the head start methods go through HTTP and leave the
 * group untouched.
 */
#include "social/group/GroupService.h"

#include <utility>

#include "base/math/Rounding.h"
#include "base/text/Strings.h"
#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IHttpDataSource.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/social/SocialDefinitions.h"

namespace vallowyn {
namespace {

struct AddLTEHeadstartContributionRequest {
    int Amount = 0;
    std::string Context;

    // The quoted names are the ones used in the JSON, so a member can be renamed freely but its
    // string cannot.
    static void Describe(Fields<AddLTEHeadstartContributionRequest>& fields) {
        fields.Field("amount", &AddLTEHeadstartContributionRequest::Amount)
            .Field("context", &AddLTEHeadstartContributionRequest::Context);
    }
};

struct ClaimHeadStartRewardRequest {
    std::string UserId;
    std::string Context;

    static void Describe(Fields<ClaimHeadStartRewardRequest>& fields) {
        fields.Field("userId", &ClaimHeadStartRewardRequest::UserId)
            .Field("context", &ClaimHeadStartRewardRequest::Context);
    }
};

} // namespace

// The counter is raised in place before the write, so the calls that one task starts together each include the others.
Task<ServiceResponse<bool>> GroupService::AddWeeklyData(WeeklyContent content, int count) {
    const auto member = GetLocalPlayerFromGroup();
    if (!member) co_return Error(ErrorCodes::PlayerNotInGroup);

    int& counter = member->WeeklyContent[content];
    // Adding as double avoids signed overflow, which would be undefined for a full int counter
    // plus 1.
    counter = ToInt(static_cast<double>(counter) + count);
    co_return co_await WriteMember(LocalUserId(), *member);
}

ServiceResponse<int> GroupService::GetTotalWeeklyContent(WeeklyContent contentType) const {
    if (!IsInGroup()) return Error(ErrorCodes::PlayerNotInGroup);

    double total = 0;
    for (const auto& [userId, member] : Members()) total += member->WeeklyContent.ValueOr(contentType);
    return Ok(ToInt(total));
}

Task<ServiceResponse<bool>> GroupService::ResetPlayerStats(std::shared_ptr<const SocialEventDefinition> eventDefinition,
                                                           std::string tieredRewardId) {
    if (_group->LastPlayerStatResetEventId.Value() == eventDefinition->Id) co_return Ok(true);
    // The total is taken before the loop, because the loop clears the keys it is summed from. With
    // 30, 0 and 12 keys it is 42: the first and third members get a tier with count 42, and the
    // second gets none.
    const auto groupKeys = GetTotalWeeklyContent(WeeklyContent::Keys);
    if (groupKeys.HasError()) co_return Error(groupKeys.ErrorCode);

    for (const std::string& userId : Members().Keys()) {
        // Whoever has left during an earlier write must not be written back in.
        const auto member = Members().ValueOr(userId);
        if (!member) continue;

        // The change is made on a copy and taken over after the write succeeds, so a failed write
        // leaves this member's local counters as they were.
        GroupMemberModel reset = *member;
        if (!tieredRewardId.empty() && reset.WeeklyContent.ValueOr(WeeklyContent::Keys) > 0) {
            reset.UnclaimedWeeklyTierId = eventDefinition->TieredRewardId;
            reset.UnclaimedWeeklyTierCount = groupKeys.Response;
        }
        // This must follow the key check above, which reads the counters being reset.
        reset.ResetWeeklyContent();
        const auto written = co_await WriteMember(userId, reset);
        if (written.HasError()) co_return written;
        *member = reset;
    }

    // The week's id is written after the members, so a failed member write returns before the week
    // is marked as closed.
    if (!co_await _database.Set(GroupModel::GetLastPlayerStatResetEventIdPath(GroupId()), eventDefinition->Id)) {
        co_return Error(ErrorCodes::DatabaseUnavailable);
    }
    // Setting the id here lets the check at the top see it on the next call without waiting for
    // the database listener.
    _group->LastPlayerStatResetEventId.Set(eventDefinition->Id, /*updateAnyway=*/true);
    co_return Ok(true);
}

Task<ServiceResponse<bool>> GroupService::ClearUnclaimedWeeklyTieredData() {
    const auto member = GetLocalPlayerFromGroup();
    if (!member) co_return Error(ErrorCodes::PlayerNotInGroup);

    // The local record is emptied before the write is known to succeed. That is why
    // WeeklyRewardService copies the id and count first and puts them back on an error.
    member->UnclaimedWeeklyTierCount = 0;
    member->UnclaimedWeeklyTierId.clear();
    co_return co_await WriteMember(LocalUserId(), *member);
}

Task<ServiceResponse<bool>> GroupService::AddLTEHeadstartContribution(std::string lteContextId, int amount) {
    const AddLTEHeadstartContributionRequest request{amount, std::move(lteContextId)};
    // The request is turned into JSON before the task is returned, so the local variable need not
    // outlive this call.
    return FailureAsError(*this, _server.Put<bool>("lte/contribution", ToJson(request)));
}

Task<ServiceResponse<HeadStartProgress>> GroupService::GetCurrentHeadStartProgress(std::string lteContextId) {
    // The id becomes part of the URL path, where a slash inside it would split the path: "a/b" is
    // sent as "a%2Fb".
    return FailureAsError(*this, _server.Get<HeadStartProgress>("lte/contribution/" + PercentEncode(lteContextId)));
}

Task<ServiceResponse<bool>> GroupService::ClaimHeadStartReward(std::string lteContextId, std::string userId) {
    const ClaimHeadStartRewardRequest request{std::move(userId), std::move(lteContextId)};
    return FailureAsError(*this, _server.Post<bool>("lte/claimHeadStartReward", ToJson(request)));
}

Task<ServiceResponse<bool>> GroupService::IsHeadStartRewardClaimed(std::string lteContextId, std::string playerId) {
    // An empty id stands for the local player.
    if (playerId.empty()) playerId = LocalUserId();
    const auto progress = co_await GetCurrentHeadStartProgress(lteContextId);
    const UserContribution* contribution = progress.Response.Find(playerId);
    // A player without a contribution counts as claimed, so false means that a contribution exists
    // and its reward is still open.
    co_return Ok(!contribution || contribution->Claimed);
}

} // namespace vallowyn
