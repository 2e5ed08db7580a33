/*
 * Runs the start, the chest and the closing summary of the reward flow. Each step sets flags on
 * the one RewardBoxViewModel they share and reports through StateEvent, from which the transition
 * table picks what follows. The chest is reached through broker messages alone: a tap publishes
 * OpenRewardBox, and RewardBoxOpened comes back once the opening has played.
 */
#include "store_ui/flow/RewardFlowStates.h"

#include <utility>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/TransitionOptions.h"
#include "store_ui/flow/RewardBoxViewModel.h"

namespace vallowyn {

RewardStartState::RewardStartState(RewardBoxViewModel& viewModel, std::vector<Reward> rewards,
                                   std::shared_ptr<RewardBoxDefinition> box, RewardContext rewardContext, bool forceBox)
    : _viewModel(viewModel), _rewards(std::move(rewards)), _box(std::move(box)), _rewardContext(rewardContext),
      _forceBox(forceBox) {}

void RewardStartState::OnEnter() {
    MessageBroker::Default().Publish(ShowSwipeEvent{.IsVisible = true,
                                                    .SortingLayerOverride = ShowSwipeEvent::RewardSortingLayer,
                                                    .Transition = SwipeTransition::SwipeInAndStay,
                                                    .ShowLoadingSpinner = false});
    _viewModel.ShowRewardFlow.Set(true);
    _viewModel.RewardsPanelVisible.Set(false);
    _viewModel.SummaryPanelVisible.Set(false);
    _viewModel.ShowSkipButton.Set(true);
    // Raised last, so the flags above are set before another step can act on them. A forced flow
    // without a box also takes the chest path, and RewardBoxOpeningState then publishes a null
    // Box.
    StateEvent.Raise(_box || _forceBox ? RewardFlowEvents::REWARDED_WITH_BOX : RewardFlowEvents::REWARDED_WITHOUT_BOX);
}

RewardBoxOpeningState::RewardBoxOpeningState(RewardBoxViewModel& viewModel, std::shared_ptr<RewardBoxDefinition> box)
    : _box(std::move(box)), _viewModel(viewModel) {}

void RewardBoxOpeningState::OnEnter() {
    MessageBroker::Default().Publish(CreateRewardBoxEvent{_box});
    _viewModel.OpenUnopenedPanelVisible.Set(true);
    _viewModel.ShowRewardBox.Set(true);
    _viewModel.IsBoxOpened.Set(false);
    _skipHandler = _viewModel.OnSkip.Add([this] { HandleSkip(); });
    _openHandler = _viewModel.OnOpenBox.Add([this] { HandleOpen(); });
    _boxOpened = MessageBroker::Default().Subscribe<RewardBoxOpened>(_viewModel, [this] { HandleOpened(); });
}

// A skip gets here without passing through HandleOpened, so the panel has to be hidden here too.
// The chest is left alone; RewardSummaryState takes it away.
void RewardBoxOpeningState::OnExit() {
    _viewModel.OpenUnopenedPanelVisible.Set(false);
    _boxOpened.Cancel();
    _viewModel.OnSkip.Remove(_skipHandler);
    _viewModel.OnOpenBox.Remove(_openHandler);
}

// Every tap asks again; the chest itself ignores taps while it is opening.
void RewardBoxOpeningState::HandleOpen() {
    MessageBroker::Default().Publish(OpenRewardBox{});
}

void RewardBoxOpeningState::HandleSkip() {
    StateEvent.Raise(RewardFlowEvents::REWARD_SKIPPED);
}

void RewardBoxOpeningState::HandleOpened() {
    _viewModel.ShowBorderGlow.Set(false);
    _viewModel.OpenUnopenedPanelVisible.Set(false);
    StateEvent.Raise(RewardFlowEvents::BOX_OPENED);
}

// A flow whose pages list nothing, as the VIP pass's, has shown all it gives: a summary of nothing would only be an
// empty panel to dismiss, so the flow closes instead. It closes on the next frame, once the table has left this state.
void RewardSummaryState::OnEnter() {
    MessageBroker::Default().Publish(DestroyRewardBox{});
    _viewModel.ShowRewardBox.Set(false);
    _viewModel.RewardsPanelVisible.Set(false);
    _viewModel.ShowSkipButton.Set(false);
    // The page states add their lines in their constructors, so rewards whose pages were skipped
    // are still counted and listed.
    const bool hasLines = _viewModel.Summary.size() > 0;
    _viewModel.SummaryPanelVisible.Set(hasLines);
    StateEvent.Raise(RewardFlowEvents::REWARD_SUMMARY_DISPLAYED);
    // The callback captures the view model and not this state, so it does not depend on the state
    // still existing a frame later.
    if (!hasLines) OnNextFrame(_viewModel, [viewModel = &_viewModel] { viewModel->Close(); });
}

void RewardSummaryState::OnExit() {
    _viewModel.SummaryPanelVisible.Set(false);
}

} // namespace vallowyn
