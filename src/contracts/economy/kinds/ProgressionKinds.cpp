/*
 * Routes rewards of progress to the services for players, task chains and permissions, and
 * supplies the looks of badges and XP. Badges go to the shared player service, XP to the
 * contextual one. Where Revoke is defined, it makes the opposite call to Grant with the same id or
 * amount, while a feature's grant can itself give or take away, by its quantity.
 */
#include "contracts/economy/kinds/ProgressionKinds.h"

#include "contracts/economy/IRewardService.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/ui/ScreenItemType.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

ServiceResponse<bool> BadgeKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                       const RewardOwners& owners) const {
    // The quantity is not read: the badge is granted by one call, whatever the amount.
    owners.SharedPlayer.GrantBadge(reward.Id, context);
    return Ok(true);
}

std::string BadgeKind::Icon(const std::string& id, const RewardLooks& looks) const {
    return TextOf(looks.Owners.SharedPlayer.GetBadgeDefinition(id), &BadgeDefinition::IconSmall);
}

std::string BadgeKind::NameKey(const std::string& id, const RewardLooks& looks) const {
    return TextOf(looks.Owners.SharedPlayer.GetBadgeDefinition(id), &BadgeDefinition::Name);
}

void PlayerXPKind::Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const {
    // The same WholeQuantity as in Grant, so revoking a reward asks for the number that granting
    // it gave.
    owners.ContextualPlayer.RevokeXP(cost.WholeQuantity(), context);
}

ServiceResponse<bool> PlayerXPKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                          const RewardOwners& owners) const {
    owners.ContextualPlayer.GrantXP(reward.WholeQuantity(), context);
    return Ok(true);
}

void PlayerXPKind::FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const {
    tile.TooltipTitle = "LOC_TASKREWARD_XP_TOOLTIP_TITLE";
    tile.TooltipDescription = "LOC_TASKREWARD_XP_TOOLTIP_COPY";
    tile.TooltipTypeData = reward.Id;
    tile.FontColor = sources.FontColorPlayerXP;
    // Asked for by type, so the reward's id has no say in the icon, though it is passed to the
    // tooltip above.
    tile.Icon = sources.Rewards.GetIconForReward(RewardType::PlayerXP, "");
    tile.HasTooltip = true;
}

std::optional<ScreenItemType> PlayerXPKind::FlightTarget(const Reward&, FocusTarget, const ISharedContextUtil&) const {
    // XP flies to the level view from any layer, so focus and currencies are ignored.
    return ScreenItemType::PlayerLevelView;
}

void TaskChainKind::Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const {
    // The chain is found by its id alone, and the quantity is not read here or in Grant.
    owners.TaskChains.CancelTaskChain(cost.Id, context);
}

ServiceResponse<bool> TaskChainKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                           const RewardOwners& owners) const {
    owners.TaskChains.StartTaskChain(reward.Id, context, /*notify=*/true);
    return Ok(true);
}

ServiceResponse<bool> FeatureKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                         const RewardOwners& owners) const {
    // The quantity is a switch and not an amount: exactly 1 adds the permission and anything else
    // removes it, so 0 takes it away, and so does 2.
    if (reward.WholeQuantity() == 1) {
        owners.Permissions.AddPermission(reward.Id, context);
    } else {
        owners.Permissions.RemovePermission(reward.Id, context);
    }
    return Ok(true);
}

ServiceResponse<bool> PermissionGroupKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                                 const RewardOwners& owners) const {
    // Unlike a single feature, a group is applied by id alone: the quantity cannot turn it off,
    // and the context is not passed on.
    owners.Permissions.ApplyPermissionGroup(reward.Id);
    return Ok(true);
}

} // namespace vallowyn
