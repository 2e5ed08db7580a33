/*
 * Asks the server to accept a head-start claim and grants the tiered rewards only once it has.
 */
#include "social/events/HeadStartRewardService.h"

#include <utility>

#include "contracts/economy/ITieredRewardService.h"
#include "contracts/social/IGroupService.h"

namespace vallowyn {

Task<bool> HeadStartRewardService::ClaimHeadStartReward(std::string lteContextId, std::string userId,
                                                        std::string tieredRewardId, int keyCount) {
    const auto accepted = co_await _groups.ClaimHeadStartReward(std::move(lteContextId), std::move(userId));
    // An error and a plain refusal look alike to the caller, and neither grants anything.
    if (accepted.HasError() || !accepted.Response) co_return false;
    _tieredRewards.GrantRewards(tieredRewardId, keyCount);
    co_return true;
}

} // namespace vallowyn
