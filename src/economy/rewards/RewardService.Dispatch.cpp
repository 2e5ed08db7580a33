/*
 * Routes each reward to the handler that RewardKinds keeps for its type, passing along the owners
 * that do the actual work. Nothing here rolls or merges, so ProcessRewardAction hands over lists
 * that are already rolled and coalesced.
 */
#include "economy/rewards/RewardService.h"

#include <algorithm>

#include "contracts/economy/RewardKind.h"
#include "core/rewards/RewardLists.h"

namespace vallowyn {

bool RewardService::CanPerformRevokes(const RewardString& rewardString) const {
    return CanPerformRevokes(RewardLists::EntriesOf(rewardString));
}

bool RewardService::CanPerformRevokes(const std::vector<Reward>& costs) const {
    // Each cost is tested on its own, so costs that draw on one balance have to be merged
    // beforehand. An empty list passes.
    return std::ranges::all_of(costs, [this](const Reward& cost) { return CanPay(cost); });
}

bool RewardService::CanPay(const Reward& cost) const {
    return RewardKinds::Of(cost.Type).CanPay(cost, *_owners);
}

void RewardService::Revoke(const Reward& cost, RewardContext context) {
    RewardKinds::Of(cost.Type).Revoke(cost, context, *_owners);
}

ServiceResponse<bool> RewardService::GrantRewards(const std::vector<Reward>& grants, RewardContext context,
                                                  const RewardOptions& options) {
    for (const Reward& reward : grants) {
        // With three grants of which the second errors, the first stays granted and the third is
        // not tried.
        if (auto granted = Grant(reward, context, options); granted.HasError()) return granted;
    }
    return Ok(true);
}

// An owner may turn a grant down, as with a chain that is started already. That is no failure of the action.
ServiceResponse<bool> RewardService::Grant(const Reward& reward, RewardContext context, const RewardOptions& options) {
    return RewardKinds::Of(reward.Type).Grant(reward, context, options, *_owners);
}

} // namespace vallowyn
