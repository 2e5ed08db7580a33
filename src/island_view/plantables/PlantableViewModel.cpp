/*
 * Drives the display of a plantable on its tile: its art, level, state, countdown, tap hints and
 * collection bubble. Set subscribes to the plantable model, its first generator and the message
 * broker, and the callbacks keep a few flags (_isRevived, _hasItemToCollect, _hasToManuallyRevive,
 * _isSelected) from which UpdateHints works out the countdown and hints. State is worked out
 * separately by UpdateState from the plantable service, and is held back until the art has been
 * instantiated.
 */
#include "island_view/plantables/PlantableViewModel.h"

#include <ranges>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "core/lookup/IContentResolutionService.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/time/TimeHelper.h"
#include "island_view/plantables/YieldableBubbleViewModel.h"

namespace vallowyn {

void PlantableViewModel::Describe(Fields<PlantableViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("State", &PlantableViewModel::State)
        .Property("Level", &PlantableViewModel::Level)
        .Property("ArtAssetPath", &PlantableViewModel::ArtAssetPath)
        .Property("ProgressToNextMilestone", &PlantableViewModel::ProgressToNextMilestone)
        .Property("IsLevelUpAvailable", &PlantableViewModel::IsLevelUpAvailable)
        .Property("LevelFontColor", &PlantableViewModel::LevelFontColor)
        .Property("LevelBackgroundColor", &PlantableViewModel::LevelBackgroundColor)
        .Property("YieldableBubble", &PlantableViewModel::YieldableBubble)
        .Property("PayoutSurge", &PlantableViewModel::PayoutSurge)
        .Trigger("OnLevelUpTrigger", &PlantableViewModel::OnLevelUpTrigger)
        .Trigger("OnLevelUpToMaxLevelTrigger", &PlantableViewModel::OnLevelUpToMaxLevelTrigger)
        .Property("PlantableUIVisible", &PlantableViewModel::PlantableUIVisible)
        .Property("PlantActivationProgressEnabled", &PlantableViewModel::PlantActivationProgressEnabled)
        .Property("PlantActivationProgress", &PlantableViewModel::PlantActivationProgress)
        .Property("GeneratorRemainingTimeEnabled", &PlantableViewModel::GeneratorRemainingTimeEnabled)
        .Property("GeneratorRemainingTimeProgressValue", &PlantableViewModel::GeneratorRemainingTimeProgressValue)
        .Property("GeneratorRemainingTimeText", &PlantableViewModel::GeneratorRemainingTimeText)
        .Property("ShowActivatorUI", &PlantableViewModel::ShowActivatorUI)
        .Property("ShowActivatorGestureHintUI", &PlantableViewModel::ShowActivatorGestureHintUI)
        .Property("FloatingText", &PlantableViewModel::FloatingText)
        .Trigger("FloatingTextAnimationTrigger", &PlantableViewModel::FloatingTextAnimationTrigger)
        .Command("PlantableClicked", &PlantableViewModel::PlantableClicked);
}

void PlantableViewModel::Register(ServiceContainer& services) {
    _plantables = &services.Require<IPlantableService>();
    _generators = &services.Require<IGeneratorService>();
    _contentResolution = &services.Require<IContentResolutionService>();
    _localization = &services.Require<ILocalizationService>();
    // Both colours follow from this flag, so code that sets it need not touch them.
    IsLevelUpAvailable.SubscribeToChanges(*this, [this](bool) { UpdateLevelUpAvailableImage(); });
}

// The bubble is made here and belongs to this view model, which disposes it on its own disposal
// and also before making a replacement.
void PlantableViewModel::OnDispose() {
    if (YieldableBubble.Value()) YieldableBubble.Value()->Dispose();
}

void PlantableViewModel::Set(std::shared_ptr<PlantableModel> data) {
    _data = std::move(data);
    // Null data means an empty place: the UI is hidden and nothing is subscribed.
    if (!_data) {
        PlantableUIVisible.Set(false);
        return;
    }

    MessageBroker::Default().Subscribe<PlantableInstantiated>(*this, [this](const PlantableInstantiated& message) {
        // The message goes to every subscriber, so the path is compared to react only to the art
        // that this plantable currently shows.
        if (message.Path == ArtAssetPath.Value()) MarkInstantiatedAtEndOfFrame().Detach();
    });
    _activatorGestureHint = MakeOwned<Cancellation>(*this);

    // The milestone comes before the level, because OnLevel measures progress from
    // _currentMilestone.
    SubscribeToMilestonesAndLevel();
    SubscribeToGenerator();
    SubscribeToActivation();
    _data->IsFull.Subscribe(*this, [this](bool) { UpdateState(); });
    CreateYieldableBubble();

    PlantableUIVisible.Set(true);
    // A newly set plantable starts unselected. The hints are worked out once more afterwards,
    // since the subscriptions above may have computed them with the old selection.
    _hasTappedTwice = false;
    _isSelected = false;
    UpdateHints();
}

// UpdateState does nothing while IsInstantiated is false, so it is called right after the flag is
// raised to publish the state that was held back.
Task<> PlantableViewModel::MarkInstantiatedAtEndOfFrame() {
    co_await EndOfFrame();
    IsInstantiated = true;
    UpdateState();
}

void PlantableViewModel::SubscribeToMilestonesAndLevel() {
    _data->CurrentMilestone.Subscribe(*this,
                                      [this](const PlantableMileStoneItem& milestone) { OnMilestone(milestone); });
    _data->Level.Subscribe(*this, [this](int level) { OnLevel(level); });
}

void PlantableViewModel::OnMilestone(const PlantableMileStoneItem& milestone) {
    // The milestone that the plantable already had when it was set is no level-up.
    if (_currentMilestone && _currentMilestone->Level != milestone.Level) {
        OnLevelUpTrigger.Set();
        ShowFloatingText("LOC_PLANTABLE_LEVELUP");
    }
    // Stored after the comparison above, which needs the previous milestone, and before the
    // progress is worked out, which needs the new one.
    _currentMilestone = milestone;
    ArtAssetPath.Set(_contentResolution->Get(milestone.ArtAsset));
    RefreshMilestoneAfterTwoFrames().Detach();
}

// The plantable service settles the level after the milestone, so the progress waits for both.
Task<> PlantableViewModel::RefreshMilestoneAfterTwoFrames() {
    co_await DelayFrames(2);
    // The data may have been set to null during the two frames.
    if (!_data) co_return;
    UpdateProgressToNextMilestone(_data->Level.Value());
    UpdateState();
}

// The maximum-level trigger is set first if it applies; progress and the level-up report follow at
// any level.
void PlantableViewModel::OnLevel(int level) {
    Level.Set(std::to_string(level));
    if (_plantables->IsPlantableAtMaxLevel(level)) OnLevelUpToMaxLevelTrigger.Set();
    UpdateProgressToNextMilestone(level);
    MessageBroker::Default().Publish(
        TagsReported(TagEvent::PlantableLeveledUp, {_data->DefinitionId, std::to_string(_data->Level.Value())}));
}

// The share of the way from the current milestone to the next: with milestones at 5 and 10, level
// 7 gives 2 / 5 = 0.4. Before any milestone is known it counts from 0. When no further milestone
// exists, the value is left unchanged.
void PlantableViewModel::UpdateProgressToNextMilestone(int level) {
    const auto next = _plantables->TryGetNextMilestoneItem(_data->DefinitionId, level);
    if (!next) return;
    const float current = _currentMilestone ? static_cast<float>(_currentMilestone->Level) : 0.0f;
    ProgressToNextMilestone.Set((static_cast<float>(level) - current) / (static_cast<float>(next->Level) - current));
}

// Follows the generator listed first, whatever it rewards, while the detail panel searches for the
// first one that gives a merge object; the two can therefore show different countdowns. With no
// generators, or a failed lookup, there is no countdown subscription.
void PlantableViewModel::SubscribeToGenerator() {
    if (_data->GeneratorGuids.empty()) return;
    const auto generator = _generators->GetGeneratorByGUID(_data->GeneratorGuids.front());
    if (generator.HasError()) return;
    _generator = generator.Response;
    _generator->RemainingTick.Subscribe(*this, [this](float ticks) { OnRemainingTick(ticks); });
    _generator->CompletedRuns.Subscribe(*this, [this](int runs) { OnCompletedRuns(runs); });
}

void PlantableViewModel::OnRemainingTick(float ticks) {
    const float seconds = ticks / _generator->TickRate;
    GeneratorRemainingTimeText.Set(TimeHelper::GetTimeRemainingStringHours(static_cast<std::int64_t>(seconds), true));
    // Runs from 0 at the start of a run, when the remaining ticks equal PayoutTime, to 1 at its
    // end.
    GeneratorRemainingTimeProgressValue.Set(1 - seconds / (_generator->PayoutTime / _generator->TickRate));
    // Each tick brings the flag in line with the generator, so a paused generator counts as not
    // revived.
    _isRevived = !_generator->IsPaused.Value();
}

// With a MaxStack of 3, two runs mean that there is something to collect and the plant goes on
// running; three mean that there is something to collect and it has stopped. With none, there is
// nothing to collect.
void PlantableViewModel::OnCompletedRuns(int runs) {
    GeneratorRemainingTimeProgressValue.Set(0);
    _hasItemToCollect = runs > 0;
    _isRevived = runs < _generator->MaxStack;
    UpdateHints();
}

void PlantableViewModel::SubscribeToActivation() {
    MessageBroker::Default().Subscribe<NewAnimalNotificationEvent>(
        *this, [this](const NewAnimalNotificationEvent& event) { OnNewAnimal(event); });
    _data->PlantActivationClicksRemaining.Subscribe(*this, [this](int remaining) { OnActivationClicks(remaining); });
    CheckIfPlantActivationRequired();
}

void PlantableViewModel::OnNewAnimal(const NewAnimalNotificationEvent& event) {
    // Ignored unless this plant is waiting for taps and the animal has actually been collected;
    // the next line then lets through its own companion alone.
    if (!_hasToManuallyRevive || event.NewState != AnimalAvailability::Collected) return;
    if (!_data->Definition || event.AnimalDefinitionId != _data->Definition->CompanionAnimalId) return;
    // Asks the service again and updates _hasToManuallyRevive, so the test below sees the new
    // value, not the one checked at the top.
    CheckIfPlantActivationRequired();
    if (!_hasToManuallyRevive) Revive();
}

// Ends in one of three ways. With no taps left, the activation is reported and the plant revived.
// With taps left but activation not required, it is revived without a report. Otherwise it is
// marked asleep and the hints are refreshed.
void PlantableViewModel::OnActivationClicks(int remaining) {
    const int needed = _data->TotalPlantActivationClicksNeeded;
    // With 4 taps needed and 1 remaining this gives 0.75. A plant that needs none counts as fully
    // activated, which also avoids a division by zero.
    PlantActivationProgress.Set(needed == 0 ? 1.0f : static_cast<float>(needed - remaining) / needed);
    // A collected companion spares the taps that remain: the plantable service runs the generator without them, so
    // the plant is revived, though not activated by the player.
    const bool spared = remaining != 0 && !_plantables->IsPlantActivationEnabled(_data->Guid);
    // Until its companion comes, every run puts the plant back to sleep. A plant shown awake learns so here, or its
    // next harvest would bring back a countdown that no longer runs.
    if (remaining != 0 && !spared) {
        _isRevived = false;
        CheckIfPlantActivationRequired();
        return;
    }
    if (!spared) MessageBroker::Default().Publish(TagsReported(TagEvent::PlantActivated, {_data->DefinitionId}));
    Revive();
}

void PlantableViewModel::Revive() {
    _isRevived = true;
    // A plant that has completed its maximum of runs has no countdown left to show, even when
    // revived.
    GeneratorRemainingTimeEnabled.Set(!HasCompletedMaxRuns());
    UpdateState();
}

// Brings the activation flag, the progress and the hints in line with the service. The flag is
// stored before UpdateHints, which reads it. When no activation is required the progress is full,
// whatever tap count the model still holds.
void PlantableViewModel::CheckIfPlantActivationRequired() {
    if (!_data) return;
    const bool required = _plantables->IsPlantActivationEnabled(_data->Guid);
    _hasToManuallyRevive = required;
    PlantActivationProgressEnabled.Set(required);
    const int needed = _data->TotalPlantActivationClicksNeeded;
    const int remaining = _data->PlantActivationClicksRemaining.Value();
    PlantActivationProgress.Set(required && needed != 0 ? static_cast<float>(needed - remaining) / needed : 1.0f);
    UpdateHints();
}

// Full wins over wilted, so a plant that is ready to collect does not look wilted even if it also
// needs taps. Wilted requires both that activation is enabled and that taps remain; anything else
// is revived. This does not use _isRevived, which serves the countdown and the hints.
void PlantableViewModel::UpdateState() {
    if (!IsInstantiated || !_data) return;
    if (_plantables->IsFull(_data->Guid)) {
        State.Set(PlantableState::Full);
    } else if (_plantables->IsPlantActivationEnabled(_data->Guid) &&
               _data->PlantActivationClicksRemaining.Value() > 0) {
        State.Set(PlantableState::Wilted);
    } else {
        State.Set(PlantableState::Revived);
    }
}

void PlantableViewModel::CreateYieldableBubble() {
    if (YieldableBubble.Value()) YieldableBubble.Value()->Dispose();

    const auto generators = _generators->GetGeneratorsByGUIDs(_data->GeneratorGuids);
    // A single generator that pays a resource and is not collected automatically is enough to
    // choose the resource bubble. If the resource is collected automatically and a second
    // generator gives a merge object, the merge bubble is used. A failed lookup also ends with the
    // merge bubble.
    const bool paysResourceByHand =
        !generators.HasError() && std::ranges::any_of(generators.Response, [](const auto& generator) {
            // The emptiness test comes before RewardType(), so the type is asked only of a reward
            // that exists.
            return !generator->IsAutoCollect() && !generator->RewardString.IsEmpty() &&
                   generator->RewardType() == RewardType::Resource;
        });
    std::shared_ptr<YieldableBubbleViewModel> bubble;
    if (paysResourceByHand) {
        bubble = MakeViewModel<ResourceYieldableBubbleViewModel>();
    } else {
        bubble = MakeViewModel<MergeYieldableBubbleViewModel>();
    }
    YieldableBubble.Set(bubble);
    bubble->Set({.Plantable = _data,
                 .OnYield = Guard([this](bool payoutSurge) { HandleYield(payoutSurge); }),
                 .OnYieldAvailable = Guard([this] { CheckIfPlantActivationRequired(); })});
}

// After a harvest nothing is left to collect, and a plant that needs taps goes back to sleep,
// which lets the hints invite them again. A surge also reuses the level-up trigger, with its own
// text; an ordinary yield stops after the hints.
void PlantableViewModel::HandleYield(bool payoutSurge) {
    _hasItemToCollect = false;
    if (_hasToManuallyRevive) _isRevived = false;
    UpdateHints();
    if (!payoutSurge) return;
    OnLevelUpTrigger.Set();
    ShowFloatingText("LOC_PLANTABLE_LUCKY");
    UpdateState();
}

void PlantableViewModel::UpdateHints() {
    // Written before the hints and independent of selection: the countdown shows while the plant
    // is revived and still has runs to complete.
    GeneratorRemainingTimeEnabled.Set(_isRevived && !HasCompletedMaxRuns());

    // A plantable that waits for taps and has nothing to collect invites them: by a marker while it is not selected,
    // and by a gesture once it is, until the player has tapped it again.
    const bool invites = _hasToManuallyRevive && !_hasItemToCollect && !_isRevived;
    // This and the marker below demand opposite values of _isSelected, so the two never show
    // together.
    const bool gestureHint = invites && _isSelected && !_hasTappedTwice;
    const bool activator = invites && !_isSelected;
    ShowActivatorGestureHintUI.Set(gestureHint);
    ShowActivatorUI.Set(activator);
}

void PlantableViewModel::SetSelected(bool selected) {
    // Reads the old selection before it is overwritten. The first SetSelected(true) gives false
    // and lets the gesture hint show; a second one while still selected gives true and hides it.
    // Deselecting resets it to false.
    _hasTappedTwice = _isSelected && selected;
    _isSelected = selected;
    UpdateHints();
}

// Ignored until the plant is selected. A tap then hides both hints, and after the cooldown
// UpdateHints decides from the current flags whether one returns; if the plant has been revived
// meanwhile, neither does.
void PlantableViewModel::PlantableClicked() {
    if (!_isSelected) return;
    ShowActivatorGestureHintUI.Set(false);
    ShowActivatorUI.Set(false);
    // The wait below is tied to a new handle for each tap.
    _activatorGestureHint = MakeOwned<Cancellation>(*this);
    After(*_activatorGestureHint, ShowActivatorGestureHintUICooldownSeconds, [this] {
        _hasTappedTwice = false;
        UpdateHints();
    });
}

// The two colours swap: white text on black when a level-up is available, black on white when not.
void PlantableViewModel::UpdateLevelUpAvailableImage() {
    const bool available = IsLevelUpAvailable.Value();
    LevelFontColor.Set(available ? "#FFFFFF" : "#000000");
    LevelBackgroundColor.Set(available ? "#000000" : "#FFFFFF");
}

void PlantableViewModel::ShowFloatingText(const char* key) {
    // The text is set before the trigger, so the animation starts with the new words.
    FloatingText.Set(_localization->Get(key));
    FloatingTextAnimationTrigger.Set();
}

} // namespace vallowyn
