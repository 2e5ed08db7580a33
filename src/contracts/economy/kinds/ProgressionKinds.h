#pragma once

#include "contracts/economy/RewardKind.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// A badge of the player's profile.
class BadgeKind final : public RewardKind {
public:
    BadgeKind() : RewardKind(RewardType::Badge) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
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
    TaskChainKind() : RewardKind(RewardType::TaskChain) {}
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
};

// A feature of the game, opened by a quantity of 1 and closed by any other.
class FeatureKind final : public RewardKind {
public:
    FeatureKind() : RewardKind(RewardType::Feature) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
};

// A group of permissions, applied whole.
class PermissionGroupKind final : public RewardKind {
public:
    PermissionGroupKind() : RewardKind(RewardType::PermissionGroup) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
};

} // namespace vallowyn
