#pragma once

#include <memory>
#include <vector>

#include "base/async/Subscription.h"
#include "contracts/economy/RewardDefinitions.h"
#include "core/rewards/Reward.h"
#include "core/state/StateTransitionTable.h"
#include "store_ui/flow/RewardFlowMessages.h"

namespace vallowyn {

class RewardBoxViewModel;

// A step of the reward flow. Such steps have no use for the frame hooks.
using RewardFlowState = IState<RewardFlowEvents>;

// Covers the screen and chooses between the chest and the pages.
class RewardStartState final : public RewardFlowState {
public:
    RewardStartState(RewardBoxViewModel& viewModel, std::vector<Reward> rewards,
                     std::shared_ptr<RewardBoxDefinition> box, RewardContext rewardContext, bool forceBox);

    void OnEnter() override;
    void OnExit() override {}

private:
    RewardBoxViewModel& _viewModel;
    std::vector<Reward> _rewards;
    std::shared_ptr<RewardBoxDefinition> _box;
    [[maybe_unused]] RewardContext _rewardContext;
    bool _forceBox;
};

// Drops the chest and waits for the player to open it.
class RewardBoxOpeningState final : public RewardFlowState {
public:
    RewardBoxOpeningState(RewardBoxViewModel& viewModel, std::shared_ptr<RewardBoxDefinition> box);
    ~RewardBoxOpeningState() override { Dispose(); }

    void OnEnter() override;
    void OnExit() override;
    void Dispose() override { _boxOpened.Cancel(); }

private:
    void HandleOpen();
    void HandleSkip();
    void HandleOpened();

    std::shared_ptr<RewardBoxDefinition> _box;
    RewardBoxViewModel& _viewModel;
    Subscription _boxOpened;
    int _openHandler = -1;
    int _skipHandler = -1;
};

// The list of everything granted, which stays until the player closes it.
class RewardSummaryState final : public RewardFlowState {
public:
    explicit RewardSummaryState(RewardBoxViewModel& viewModel) : _viewModel(viewModel) {}

    void OnEnter() override;
    void OnExit() override;

private:
    RewardBoxViewModel& _viewModel;
};

} // namespace vallowyn
