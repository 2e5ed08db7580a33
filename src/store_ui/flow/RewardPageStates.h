#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "store_ui/flow/RewardFlowStates.h"
#include "store_ui/flow/RewardPageViewModels.h"

namespace vallowyn {

struct RewardFlowServices;

// A page that steps through a list of items, one per tap, and leaves on the tap after the last. Each item's page view
// model and summary line are made with the page, so a tap only swaps in what is ready.
template <class ItemViewModel>
class RewardListPageState : public RewardFlowState {
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    RewardListPageState(RewardBoxViewModel& viewModel, RewardFlowEvents displayed)
        : _viewModel(viewModel), _displayed(displayed) {}

    void HandleNext();
    void HandleSkip() { StateEvent.Raise(RewardFlowEvents::REWARD_SKIPPED); }

    virtual BoolProperty& Flag() = 0;
    virtual void Show(const std::shared_ptr<ItemViewModel>& item) = 0;
    virtual bool IsRare(std::size_t index) const = 0;

    RewardBoxViewModel& _viewModel;
    std::vector<std::shared_ptr<ItemViewModel>> _itemVMs;
    int _currentIndex = -1;

private:
    RewardFlowEvents _displayed;
    int _nextHandler = -1;
    int _skipHandler = -1;
};

// The currencies granted, other than tree points.
class RewardResourceState final : public RewardListPageState<RewardBoxResourceViewModel> {
public:
    RewardResourceState(RewardBoxViewModel& viewModel, std::vector<Reward> resources, RewardOptions rewardOptions);

private:
    BoolProperty& Flag() override;
    void Show(const std::shared_ptr<RewardBoxResourceViewModel>& item) override;
    bool IsRare(std::size_t index) const override { return _resources[index].Id == "R_HardCurrency"; }

    std::vector<Reward> _resources;
    RewardOptions _rewardOptions;
    std::vector<float> _vipMultipliers;
};

// The merge objects granted.
class RewardMergeObjectState final : public RewardListPageState<RewardBoxMergeObjectViewModel> {
public:
    RewardMergeObjectState(RewardBoxViewModel& viewModel, std::vector<Reward> mergeObjectRewards);

private:
    BoolProperty& Flag() override;
    void Show(const std::shared_ptr<RewardBoxMergeObjectViewModel>& item) override;
    bool IsRare(std::size_t index) const override { return _itemVMs[index]->RarityIndex.Value() > 3; }

    std::vector<Reward> _mergeObjectRewards;
};

// The animal cards granted.
class RewardAnimalState final : public RewardListPageState<RewardBoxAnimalCardViewModel> {
public:
    RewardAnimalState(RewardBoxViewModel& viewModel, std::vector<Reward> animalCardRewards);

private:
    BoolProperty& Flag() override;
    void Show(const std::shared_ptr<RewardBoxAnimalCardViewModel>& item) override;
    bool IsRare(std::size_t index) const override { return _itemVMs[index]->AnimalRarityIndex.Value() > 3; }

    std::vector<Reward> _animalCardRewards;
};

// A page with at most one thing on it, shown with the rare sound.
class RewardSinglePageState : public RewardFlowState {
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    RewardSinglePageState(RewardBoxViewModel& viewModel, RewardFlowEvents displayed, bool hasReward)
        : _viewModel(viewModel), _displayed(displayed), _unshown(hasReward) {}

    void HandleNext();
    void SetHasReward(bool hasReward) { _unshown = hasReward; }

    virtual BoolProperty& Flag() = 0;
    virtual void Show() = 0;

    RewardBoxViewModel& _viewModel;

private:
    RewardFlowEvents _displayed;
    bool _unshown;
    int _nextHandler = -1;
    int _skipHandler = -1;
};

// Tree points, and how near they bring the player to the next real tree.
class RewardRealTreePointState final : public RewardSinglePageState {
public:
    RewardRealTreePointState(RewardBoxViewModel& viewModel, std::optional<Reward> realTreePointReward,
                             RewardOptions rewardOptions);

private:
    BoolProperty& Flag() override;
    void Show() override;

    std::optional<Reward> _realTreePointReward;
    std::shared_ptr<RewardBoxRealTreePointViewModel> _realTreeVM;
    RewardOptions _rewardOptions;
    float _vipMultiplier = -1;
};

// The pass's benefits, which the view shows by itself. It leaves no summary line.
class RewardVipState final : public RewardSinglePageState {
public:
    RewardVipState(RewardBoxViewModel& viewModel, bool purchasedVip)
        : RewardSinglePageState(viewModel, RewardFlowEvents::VIP_BENEFITS_DISPLAYED, purchasedVip) {}

private:
    BoolProperty& Flag() override;
    void Show() override {}
};

} // namespace vallowyn
