#pragma once

#include "contracts/economy/RewardKind.h"
#include "contracts/economy/RewardTargets.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// Seconds of game time, passed at once.
class TimeSkipKind final : public RewardKind {
public:
    TimeSkipKind() : RewardKind(RewardType::TimeSkip) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// Whether the island shows day, night or both, by the quantity.
class DayNightKind final : public RewardKind {
public:
    DayNightKind() : RewardKind(RewardType::SetDayNight) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// A node of the island put into the state of the quantity; revoking it locks the node into that state.
class NodeUnlockKind final : public RewardKind {
public:
    NodeUnlockKind() : RewardKind(RewardType::NodeUnlock, {&RewardTargets::Nodes, "node"}) {}
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    // What an opened node brings changes which cards can be drawn.
    bool IsGrantedBeforeRolling() const override { return true; }
};

// A group of nodes, unlocked or locked together.
class NodeGroupUnlockKind final : public RewardKind {
public:
    NodeGroupUnlockKind() : RewardKind(RewardType::NodeGroupUnlock, {&RewardTargets::NodeGroups, "node group"}) {}
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// The level that a node regrows to.
class NodeLevelKind final : public RewardKind {
public:
    NodeLevelKind() : RewardKind(RewardType::NodeLevel, {&RewardTargets::Nodes, "node"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
};

// A zone of the island, unlocked when it can be.
class ZoneUnlockKind final : public RewardKind {
public:
    ZoneUnlockKind() : RewardKind(RewardType::ZoneUnlock, {&RewardTargets::Zones, "zone"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

} // namespace vallowyn
