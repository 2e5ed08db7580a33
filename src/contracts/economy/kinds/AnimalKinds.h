#pragma once

#include "contracts/economy/RewardKind.h"
#include "contracts/economy/RewardTargets.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

// Cards of one animal, which raise its level; taken as a cost, though never its last.
class AnimalCardKind final : public RewardKind {
public:
    AnimalCardKind() : RewardKind(RewardType::AnimalCard, {&RewardTargets::Animals, "animal"}) {}
    bool CanPay(const Reward& cost, const RewardOwners& owners) const override;
    void Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const override;
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
    std::optional<std::string> Missing(const Reward& reward, const RewardTargets& targets) const override;
    std::string Icon(const std::string& id, const RewardLooks& looks) const override;
    bool HasTile() const override { return true; }
    void FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const override;
    void OpenDetails(const Reward& reward, const std::optional<RewardContentsState>& contents, IForms& forms,
                     IAnimalService& animals) const override;
    std::optional<ScreenItemType> FlightTarget(const Reward& reward, FocusTarget focus,
                                               const ISharedContextUtil& currencies) const override;
};

// Whether an animal can be met, brought home or is home, by the quantity.
class AnimalStatusKind final : public RewardKind {
public:
    AnimalStatusKind() : RewardKind(RewardType::AnimalStatus, {&RewardTargets::Animals, "animal"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// How an animal is shown on the island whatever its status, by the quantity.
class AnimalForceDisplayKind final : public RewardKind {
public:
    AnimalForceDisplayKind() : RewardKind(RewardType::AnimalForceDisplay, {&RewardTargets::Animals, "animal"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

// The level of an animal's home, by the quantity.
class AnimalHomeKind final : public RewardKind {
public:
    AnimalHomeKind() : RewardKind(RewardType::AnimalHome, {&RewardTargets::Animals, "animal"}) {}
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options,
                                const RewardOwners& owners) const override;
};

} // namespace vallowyn
