#pragma once

#include "contracts/economy/RewardKind.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// Real trees, ordered from the planting partner.
class TreeKind final : public RewardKind {
public:
    TreeKind() : RewardKind(RewardType::Tovrel) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// A head start for the player's community in a limited-time event.
class GroupContributionKind final : public RewardKind {
public:
    GroupContributionKind() : RewardKind(RewardType::GroupContribution) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

} // namespace vallowyn
