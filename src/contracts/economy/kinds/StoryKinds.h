#pragma once

#include "contracts/economy/RewardKind.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// A message of a story chain, named "chain#message" and queued for the player to read.
class StoryMessageKind final : public RewardKind {
public:
    StoryMessageKind() : RewardKind(RewardType::StoryMessage) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
};

// A thing discovered, named "type-id" as in "MergeObject-MO_Acorn2"; revoking it forgets it.
class ContentDiscoveredKind final : public RewardKind {
public:
    ContentDiscoveredKind() : RewardKind(RewardType::ContentDiscovered) {}
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
};

} // namespace vallowyn
