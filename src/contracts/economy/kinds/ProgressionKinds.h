#pragma once

#include "contracts/economy/RewardKind.h"
#include "contracts/economy/RewardTargets.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// A badge of the player's profile.
class BadgeKind final : public RewardKind {
public:
    BadgeKind() : RewardKind(RewardType::Badge, {&RewardTargets::Badges, "badge"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::string Icon(const std::string& id, const RewardLooks& looks) const override;
    std::string NameKey(const std::string& id, const RewardLooks& looks) const override;
};

// The player's XP, by the quantity; it names nothing.
class PlayerXPKind final : public RewardKind {
public:
    PlayerXPKind() : RewardKind(RewardType::PlayerXP) {}
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    bool HasTile() const override { return true; }
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
    std::optional<ScreenItemType> FlightTarget(const Reward& reward, FocusTarget focus,
                                               const ISharedContextUtil& currencies) const override;
};

// A chain of tasks, started as a grant and cancelled as a cost.
class TaskChainKind final : public RewardKind {
public:
    TaskChainKind() : RewardKind(RewardType::TaskChain, {&RewardTargets::TaskChains, "task chain"}) {}
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// A feature of the game, opened by a quantity of 1 and closed by any other.
class FeatureKind final : public RewardKind {
public:
    FeatureKind() : RewardKind(RewardType::Feature, {&RewardTargets::Features, "feature"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// A group of permissions, applied whole.
class PermissionGroupKind final : public RewardKind {
public:
    PermissionGroupKind()
        : RewardKind(RewardType::PermissionGroup, {&RewardTargets::PermissionGroups, "permission group"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

} // namespace vallowyn
