/*
 * Hands two community rewards to the services in owners. Each grant starts its request and answers
 * Ok without waiting for it to end, so the response tells the caller nothing of a failure.
 */
#include "contracts/economy/kinds/CommunityKinds.h"

#include "base/Log.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/social/IGroupService.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

namespace {

constexpr Logger CommunityKindsLog("RewardService");

} // namespace

// A real tree is owed here, so an order that cannot even be started is worth a report from the player.
ServiceResponse<bool> TreeKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                      const RewardOwners& owners) const {
    // Only a fault already there when the call returns is seen: an order still running, or failing
    // later, takes the Ok path.
    const auto order = owners.Tovrel.RequestTrees(reward.WholeQuantity(), context);
    if (order.Status() != TaskStatus::Faulted) return Ok(true);

    const std::string problem = MessageOf(order.Failure());
    CommunityKindsLog.Error(problem);
    // The locator may hold no console; the log line above is then the one trace left here.
    if (auto* console = ServiceLocator::Get<IDebugConsole>()) console->ShowReportSheet(problem);
    return Ok(true);
}

ServiceResponse<bool> GroupContributionKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                                   const RewardOwners& owners) const {
    owners.Groups.AddLTEHeadstartContribution(reward.Id, reward.WholeQuantity()).Detach();
    return Ok(true);
}

} // namespace vallowyn
