/*
 * Drives one animal on the island: its visibility, its animation requests, its task or gift bubble
 * and its speech. Set stores the model and subscribes to it and to the message broker; from then
 * on the handlers update the properties that the view binds to. Animations are not played here but
 * handed to the view as request objects, and a celebration's request carries a callback that tells
 * the rest of the game when it is over. The bubble has two uses, the animal's tasks and a waiting
 * merge item, and the flag _overrideYieldableBubble decides which one a click serves.
 */
#include "animals/screens/AnimalViewModel.h"

#include <vector>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "core/logging/Logger.h"
#include "core/lookup/IContentResolutionService.h"
#include "core/rewards/RewardString.h"
#include "core/rewards/RewardType.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

constexpr Logger AnimalViewModelLog("AnimalViewModel");

} // namespace

void AnimalViewModel::Describe(Fields<AnimalViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Field("AnimalId", &AnimalViewModel::AnimalId)
        .Property("ArtAssetPath", &AnimalViewModel::ArtAssetPath)
        .Property("CollectButtonEnabled", &AnimalViewModel::CollectButtonEnabled)
        .Property("IsTaskCompletable", &AnimalViewModel::IsTaskCompletable)
        .Property("IsAvailable", &AnimalViewModel::IsAvailable)
        .Property("UIBubbleEnabled", &AnimalViewModel::UIBubbleEnabled)
        .Property("IsOverride", &AnimalViewModel::IsOverride)
        .Property("IsTalking", &AnimalViewModel::IsTalking)
        .Property("TextContent", &AnimalViewModel::TextContent)
        .Property("MergeItemBubbleIcon", &AnimalViewModel::MergeItemBubbleIcon)
        .Property("AnimalAnimationStateProperty", &AnimalViewModel::AnimalAnimationStateProperty)
        .Property("AnimalDiscoveryStatus", &AnimalViewModel::AnimalDiscoveryStatus)
        .Command("BubbleClicked", &AnimalViewModel::BubbleClicked)
        .Command("AnimalTileClicked", &AnimalViewModel::AnimalTileClicked);
}

// Every service is required and held by reference, so the methods below use them without null
// checks.
AnimalViewModel::AnimalViewModel()
    : _taskChainService(Require<ITaskChainService>()), _mergeService(Require<IMergeLookup>()),
      _rewardService(Require<IRewardService>()), _animalService(Require<IAnimalService>()),
      _contentResolutionService(Require<IContentResolutionService>()),
      _permissionService(Require<IPermissionService>()) {}

// A null model is logged and changes nothing. The subscriptions belong to the view model itself
// and not to a group that can be cleared, so they last as long as it does.
void AnimalViewModel::Set(const Data& data) {
    if (!data.AnimalModel) {
        AnimalViewModelLog.Error("Animal model is null");
        return;
    }
    _data = data;
    const AnimalModel& animal = *data.AnimalModel;
    // Set ahead of the subscriptions, because their first reports arrive during the call and
    // already use the id and _data.
    AnimalId = animal.DefinitionId;
    ArtAssetPath.Set(_contentResolutionService.Get(animal.Definition->ArtAsset));

    // Both models report their present values at once.
    animal.VisualStatus.Subscribe(*this, [this](AnimalVisualStatus status) { OnVisualStatus(status); });
    animal.Availability.Subscribe(*this, [this](AnimalAvailability availability) {
        // Has to come before RefreshTasks, which reads this property to decide whether the animal
        // may show tasks at all.
        AnimalDiscoveryStatus.Set(availability);
        RefreshTasks();
    });
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<AnimalMergeItemBubbleEvent>(*this, [this](const auto& event) { OnMergeItemBubble(event); });
    broker.Subscribe<PlayerLeveledUp>(*this, [this] { RefreshTasks(); });
    broker.Subscribe<TaskNotificationsClearedEvent>(*this, [this] { RefreshTasks(); });
    // True does not simply enable the button: RefreshTasks works it out from the animal's chains,
    // so an animal without tasks keeps it off.
    broker.Subscribe<SetAnimalCollectionBubbleStateEvent>(*this, [this](const auto& event) {
        if (event.AnimalDefinitionId != AnimalId) return;
        if (event.CollectionBubbleEnabledState) {
            RefreshTasks();
        } else {
            CollectButtonEnabled.Set(false);
        }
    });
    broker.Subscribe<AnimalAnimationTriggerEvent>(*this, [this](const auto& event) { OnAnimationTrigger(event); });

    IsOverride.Set(false);
    if (animal.VisualStatus.Value() != AnimalVisualStatus::Hidden) {
        RequestSleep(animal.VisualStatus.Value() == AnimalVisualStatus::Sleeping);
    }
}

// A hidden animal gets no animation request; its sleep state is sent once it becomes visible.
void AnimalViewModel::OnVisualStatus(AnimalVisualStatus status) {
    IsAvailable.Set(status != AnimalVisualStatus::Hidden);
    if (status != AnimalVisualStatus::Hidden) RequestSleep(status == AnimalVisualStatus::Sleeping);
}

void AnimalViewModel::RequestSleep(bool isAsleep) {
    // Holds for waking as well as for falling asleep: an exempt animal gets neither request.
    if (_data.AnimalModel->Definition->ExemptFromSleepAnimation) return;
    // One animator switch serves both directions: "sleep" set to true puts the animal to sleep,
    // and set to false wakes it.
    Request({.AnimalDefinitionId = AnimalId,
             .AnimatorParameterName = "sleep",
             .IsBoolParameter = true,
             .AnimatorParameterValue = isAsleep});
}

void AnimalViewModel::Request(AnimalAnimationTriggerEvent trigger, bool withCompletion) {
    // A new object for each request, so the same animation asked for twice in a row still gives
    // the property two different values. The type is qualified because the member of the same name
    // hides it.
    auto request = std::make_shared<vallowyn::AnimalAnimationStateProperty>();
    request->AnimationTriggerEvent = std::move(trigger);
    // The completion may come after the animal's view has gone, and needs nothing of it.
    if (withCompletion) {
        request->OnAnimationComplete = [id = AnimalId] {
            MessageBroker::Default().Publish(AnimalAnimationCompleteEvent{.AnimalDefinitionId = id});
        };
    }
    AnimalAnimationStateProperty.Set(std::move(request));
}

bool AnimalViewModel::HasActiveTasks() const {
    // Counts chains, whatever their ActiveTask holds at the moment.
    return !_taskChainService.GetActiveAnimalTaskChains(AnimalId).empty();
}

void AnimalViewModel::RefreshTasks() {
    // An animal that is not collected gets no button, and its chains are neither read nor
    // followed.
    if (AnimalDiscoveryStatus.Value() != AnimalAvailability::Collected) {
        CollectButtonEnabled.Set(false);
        return;
    }
    const auto chains = _taskChainService.GetActiveAnimalTaskChains(AnimalId);
    CollectButtonEnabled.Set(!chains.empty());
    // These pile up with every refresh, and all end with the view model.
    for (const auto& chain : chains) {
        chain->ActiveTask.SubscribeToChanges(*this, [this](const auto&) { UpdateBubble(); });
        chain->CanCompleteActiveTask.SubscribeToChanges(*this, [this](bool) { UpdateBubble(); });
    }
    // The handlers above run on later changes, so the present state is put on show here.
    UpdateBubble();
}

void AnimalViewModel::UpdateBubble() {
    const bool any = HasActiveTasks();
    AnimalViewModelLog.Debug("{0}: Task updated: _overrideYieldableBubble:{1} areAnyActiveTasks:{2} ", AnimalId,
                             _overrideYieldableBubble, any);
    IsTaskCompletable.Set(false);
    IsOverride.Set(_overrideYieldableBubble);
    // The bubble shows for either reason: a waiting merge item is enough even when the animal has
    // no chain.
    UIBubbleEnabled.Set(_overrideYieldableBubble || any);
}

void AnimalViewModel::OnMergeItemBubble(const AnimalMergeItemBubbleEvent& event) {
    if (event.AnimalId != AnimalId) return;
    AnimalViewModelLog.Info("receiving: AnimalMergeObject {} as a {}", event.AnimalId, AnimalId);
    const auto mergeObject = _mergeService.GetMergeObjectDefinition(event.MergeItemId);
    // An unknown item leaves the bubble, the icon and any waiting reward as they were.
    if (!mergeObject) return;
    MergeItemBubbleIcon.Set(mergeObject->Icon);
    // Stored before the flag is raised. BubbleClicked relies on this rule: while
    // _overrideYieldableBubble is true, a reward is present. There is one slot, so a later item
    // takes the place of a waiting one.
    _pendingMergeItemReward = Reward(RewardAction::Grant, RewardType::MergeObject, event.MergeItemId, event.Quantity);
    _overrideYieldableBubble = true;
    IsOverride.Set(true);
    CollectButtonEnabled.Set(true);
}

// Without a waiting item the click belongs to whoever supplied SelectBubbleAction, and does
// nothing if nobody did.
void AnimalViewModel::BubbleClicked() {
    if (!_overrideYieldableBubble) {
        if (_data.SelectBubbleAction) _data.SelectBubbleAction();
        return;
    }
    // Taken before granting: the grant may call back into this animal.
    const Reward reward = *std::exchange(_pendingMergeItemReward, std::nullopt);
    // Lowered together with taking the reward, so a second click goes to SelectBubbleAction and
    // does not read an empty slot. The button stays off until another event or RefreshTasks
    // enables it.
    _overrideYieldableBubble = false;
    CollectButtonEnabled.Set(false);
    IsOverride.Set(false);
    _rewardService.ProcessRewardAction(RewardContext::Narrative, RewardString::FromReward(reward));
}

void AnimalViewModel::AnimalTileClicked() {
    UpdateBubble();
}

void AnimalViewModel::SetSelected(bool selected) {
    // Deselecting does nothing. The test of IsTalking keeps repeated taps from restarting the
    // line, the animation and the sound while the animal speaks.
    if (!selected || IsTalking.Value() || !_permissionService.HasPermission(Feature::AnimalReactions)) return;
    Say(_animalService.TryGetRandomAnimalDialog(AnimalId));
    // Sent without a completion callback, so a tap's animation does not announce the end of a
    // celebration.
    Request({.AnimalDefinitionId = AnimalId, .AnimationId = "Base Layer.Celebration1"});
    PlayCelebrationSound();
}

void AnimalViewModel::ShowIntroLine(const DisplayAnimalIntroTextEvent& event) {
    // The line is chosen by the event's animal, which is not compared with AnimalId here as the
    // broker's handlers do.
    Say(_animalService.GetAnimalIntroDialog(event.AnimalDefinitionId));
}

void AnimalViewModel::Say(const std::string& line) {
    // An empty line means there is nothing to say and closes the speech bubble. A timer left from
    // an earlier line can then only set the same false again.
    if (line.empty()) {
        IsTalking.Set(false);
        return;
    }
    TextContent.Set(line);
    IsTalking.Set(true);
    // Without this, a line said two seconds after another would vanish two seconds early, when the
    // first one's timer ran out.
    _talking.Clear();
    After(_talking, DialogTooltipDurationInSeconds, [this] { IsTalking.Set(false); });
}

void AnimalViewModel::OnAnimationTrigger(const AnimalAnimationTriggerEvent& event) {
    if (event.AnimalDefinitionId != AnimalId) return;
    // Sleep wins over the event's other fields and goes through RequestSleep, so the exemption
    // holds for triggers from outside too.
    if (event.IsSleep) return RequestSleep(true);
    // Only a celebration reports its end. TriggerAnimalCelebrationCommand waits for that report
    // when it is told to wait.
    Request(event, event.IsCelebration);
    if (event.IsCelebration) PlayCelebrationSound();
}

void AnimalViewModel::PlayCelebrationSound() const {
    // The sound's name leaves out the id's first two characters, so an id "a_Fox" would give
    // "SFX_Fox_CelebrationFoley". For an id shorter than two characters, substr(2) would throw.
    if (AnimalId.size() < 2) return;
    PlaySound("event:/SFX_Celebrations/SFX_" + AnimalId.substr(2) + "_CelebrationFoley");
}

// Publishes the same event as the callback made in Request, but with the id as it is now and not
// as it was at the request.
void AnimalViewModel::OnAnimationCompleted() const {
    MessageBroker::Default().Publish(AnimalAnimationCompleteEvent{.AnimalDefinitionId = AnimalId});
}

// Only writes to the log; no property or task changes.
void AnimalViewModel::AnimalTaskStartDialogTrigger() const {
    AnimalViewModelLog.Error("Deprecated: AnimalTaskStartDialogTrigger called for animal {}.", AnimalId);
}

} // namespace vallowyn
