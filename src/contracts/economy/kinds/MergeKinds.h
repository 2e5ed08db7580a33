#pragma once

#include "contracts/economy/RewardKind.h"
#include "contracts/economy/RewardTargets.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// What the two kinds of merge object reward share: they name a merge object and show its icon.
class MergeObjectKindBase : public RewardKind {
public:
    explicit MergeObjectKindBase(RewardType type) : RewardKind(type, {&RewardTargets::MergeObjects, "merge object"}) {}
    std::string Icon(const std::string& id, const RewardLooks& looks) const override;
    std::optional<std::string> LeadingIcon(const Reward& reward, const RewardLooks& looks) const override;
};

// Merge objects put on the board one by one, and taken off it as a cost.
class MergeObjectKind final : public MergeObjectKindBase {
public:
    MergeObjectKind() : MergeObjectKindBase(RewardType::MergeObject) {}
    bool CanPay(const Reward& cost, const RewardOwners& owners) const override;
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::string NameKey(const std::string& id, const RewardLooks& looks) const override;
    bool HasTile() const override { return true; }
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
    void OpenDetails(const Reward& reward, const std::optional<RewardContentsState>& contents, IForms& forms,
                     IAnimalService& animals) const override;
    std::optional<ScreenItemType> FlightTarget(const Reward& reward, FocusTarget focus,
                                               const ISharedContextUtil& currencies) const override;
};

// Merge objects that merge with what is on the board as they arrive.
class AutoMergeObjectKind final : public MergeObjectKindBase {
public:
    AutoMergeObjectKind() : MergeObjectKindBase(RewardType::MergeObjectAutoMerge) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<ScreenItemType> FlightTarget(const Reward& reward, FocusTarget focus,
                                               const ISharedContextUtil& currencies) const override;
};

} // namespace vallowyn
