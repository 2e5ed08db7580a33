#include "impact/screens/RealTreeCelebrationViewModel.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/async/Waits.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/TransitionOptions.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

// A request without a count plants one tree.
int NumberOfTreesIn(const std::any& state) {
    const int* count = std::any_cast<int>(&state);
    return count ? *count : 1;
}

} // namespace

void BonusRealTreeViewModel::Describe(Fields<BonusRealTreeViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("GrowTreeAnimationName", &BonusRealTreeViewModel::GrowTreeAnimationName)
        .Trigger("GrowTreeTrigger", &BonusRealTreeViewModel::GrowTreeTrigger)
        .Property("TreePosition", &BonusRealTreeViewModel::TreePosition);
}

void BonusRealTreeViewModel::Set(const Data& data) {
    TreePosition.Set(data.TreeLocalPosition);
    GrowTreeAnimationName.Set("");
    _growTimer.Clear();
    After(_growTimer, data.GrowTriggerDelayMilliseconds / 1000.0, [this] {
        GrowTreeAnimationName.Set("Grow");
        GrowTreeTrigger.Set();
    });
}

void RealTreeCelebrationViewModel::Describe(Fields<RealTreeCelebrationViewModel>& fields) {
    using Self = RealTreeCelebrationViewModel;
    fields.Base<ViewModelBase>()
        .Property("ShowSwipeTransition", &Self::ShowSwipeTransition)
        .Property("ShowCelebration", &Self::ShowCelebration)
        .Property("SlideTransitionAnimationTrigger", &Self::SlideTransitionAnimationTrigger);
}

// The subscription is this view model's own: a celebration that outlived a reload would play every request twice.
void RealTreeCelebrationViewModel::Initialize(const UserReadGuard&) {
    ShowSwipeTransition.Set(false);
    ShowCelebration.Set(false);
    MessageBroker::Default().Subscribe<UIRequested>(*this, [this](const UIRequested& request) {
        if (request.Type == UIEventType::RealTreeCelebration) Requested(request);
    });
}

// The queue gives one turn at a time, so a second request while this one plays cannot be a turn of its own.
void RealTreeCelebrationViewModel::Requested(const UIRequested& request) {
    if (_holdsTurn) return;
    _holdsTurn = true;
    PublishRealTreeSwipe(SwipeTransition::SwipeInThenSwipeOutFromLeft);
    After(_timeline, ShowCelebrationSeconds, [this] { ShowCelebration.Set(true); });
    After(_timeline, PlantTreeSeconds, [this, count = NumberOfTreesIn(request.State)] { StartPlanting(count); });
}

void RealTreeCelebrationViewModel::StartPlanting(int numberOfTrees) {
    MessageBroker::Default().Publish(ShowRealTreeCelebrationPlantTreeEvent{numberOfTrees});
    SlideTransitionAnimationTrigger.Set("");
    After(_timeline, PlantingSeconds, [this] { FinishPlanting(); });
}

void RealTreeCelebrationViewModel::FinishPlanting() {
    PublishRealTreeSwipe(SwipeTransition::SwipeInThenSwipeOutFromRight);
    After(_timeline, SwipeOutSeconds, [this] {
        ShowCelebration.Set(false);
        EndTurn();
        MessageBroker::Default().Publish(TagsReported(TagEvent::RealTreeCelebrationAnimationComplete));
    });
}

void RealTreeCelebrationViewModel::EndTurn() {
    _holdsTurn = false;
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::RealTreeCelebration});
}

// Going in the middle of a celebration still hands the turn back, or nothing after it would ever be shown.
void RealTreeCelebrationViewModel::OnDispose() {
    if (_holdsTurn) EndTurn();
}

void ShowRealTreeCelebrationViewModel::Describe(Fields<ShowRealTreeCelebrationViewModel>& fields) {
    using Self = ShowRealTreeCelebrationViewModel;
    fields.Base<ViewModelBase>()
        .Property("TreeCameraEnabled", &Self::TreeCameraEnabled)
        .Property("AnimatorTrigger", &Self::AnimatorTrigger)
        .Trigger("TriggerRealTreeSFX", &Self::TriggerRealTreeSFX)
        .Trigger("TriggerMaxTreesPlanted", &Self::TriggerMaxTreesPlanted)
        .Property("BonusTreeItems", &Self::BonusTreeItems);
}

void ShowRealTreeCelebrationViewModel::Initialize(const UserReadGuard&) {
    TreeCameraEnabled.Set(false);
    BonusTreeItems.Reset({});
    _treeConePositions = {{-0.45f, -0.2f, 1.3f},
                          {0.45f, -0.2f, 1.3f},
                          {-0.65f, -0.25f, 2.4f},
                          {0.0f, -0.25f, 2.2f},
                          {0.65f, -0.25f, 2.2f}};
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<ShowRealTreeCelebrationPlantTreeEvent>(
        *this, [this](const ShowRealTreeCelebrationPlantTreeEvent& plant) { PlantTree(plant.NumberOfTrees); });
    broker.Subscribe<UIFinished>(*this, [this](const UIFinished& finished) { Finished(finished); });
}

// One tree is planted and up to five more grow around it; the sixth tree fills the last place.
void ShowRealTreeCelebrationViewModel::PlantTree(int numberOfTrees) {
    ++_plantings;
    TreeCameraEnabled.Set(true);
    // Cleared first, so that the animator is told again when the last celebration left the same trigger.
    AnimatorTrigger.Set("");
    AnimatorTrigger.Set("PlantTree");
    TriggerRealTreeSFX.Set();

    std::vector<BonusRealTreeViewModel::Data> bonusTrees;
    for (int index = 0; index + 1 < numberOfTrees && index < MaxBonusTrees; ++index) {
        bonusTrees.push_back({.GrowTriggerDelayMilliseconds =
                                  GrowDelayMilliseconds + Random::Shared().Below(GrowDelaySpreadMilliseconds),
                              .TreeLocalPosition = _treeConePositions[static_cast<std::size_t>(index)]});
    }
    if (bonusTrees.size() == MaxBonusTrees) TriggerMaxTreesPlanted.Set();
    BonusTreeItems.Set(bonusTrees);
}

void ShowRealTreeCelebrationViewModel::Finished(const UIFinished& finished) {
    if (finished.Type != UIEventType::RealTreeCelebration) return;
    AnimatorTrigger.Set("Reset");
    TurnCameraOffAfterReset(_plantings).Detach();
}

// The reset pose is drawn before the camera goes off. A planting that began meanwhile keeps the camera on.
Task<> ShowRealTreeCelebrationViewModel::TurnCameraOffAfterReset(int planting) {
    co_await DelayFrames(ResetFrames);
    if (planting == _plantings) TreeCameraEnabled.Set(false);
}

} // namespace vallowyn
