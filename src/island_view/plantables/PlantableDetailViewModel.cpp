/*
 * Turns the selected plantable into the values a detail panel binds to. Set looks the plantable up
 * by its node's GUID, resets the buy modifier and ties its subscriptions to one cancellation
 * handle; from then on generator ticks, completed runs, activation taps and level changes drive
 * the Update methods. The callbacks store the last countdown, tap count and stack state in
 * members, so that whichever source fires next can redraw the bar and the boost button from all of
 * them. Deselecting cancels the handle and so ends the updates.
 */
#include "island_view/plantables/PlantableDetailViewModel.h"

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableDetailViewModelLog("PlantableDetailViewModel");

} // namespace

// Rotates the queue by one: the front is copied to the back before it is removed, so the queue
// never becomes empty and keeps its cyclic order. Starting from "1", "10%", "Max", "Next", the
// first call returns "10%" and the fourth returns "1" again. The returned reference points at the
// new front, which the following call removes.
const std::string& Utils::IdleBuyModifier::GetNextModifierValue() {
    _modifierValueQueue.push_back(_modifierValueQueue.front());
    _modifierValueQueue.pop_front();
    return _modifierValueQueue.front();
}

// The names are plain strings, so renaming a member does not rename its property or command;
// whatever looks a member up by its name depends on the string staying as it is.
void PlantableDetailViewModel::Describe(Fields<PlantableDetailViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("IsPlayerLevelBase", &PlantableDetailViewModel::IsPlayerLevelBase)
        .Property("InstantYieldCost", &PlantableDetailViewModel::InstantYieldCost)
        .Property("InstantYieldCostLabel", &PlantableDetailViewModel::InstantYieldCostLabel)
        .Property("InstantYieldResourceIcon", &PlantableDetailViewModel::InstantYieldResourceIcon)
        .Property("IsInstantYieldInteractable", &PlantableDetailViewModel::IsInstantYieldInteractable)
        .Property("IsInstantYieldWithGemsInteractable", &PlantableDetailViewModel::IsInstantYieldWithGemsInteractable)
        .Property("ShowInstantYieldButton", &PlantableDetailViewModel::ShowInstantYieldButton)
        .Property("ShowInstantYieldWatchAddButton", &PlantableDetailViewModel::ShowInstantYieldWatchAddButton)
        .Property("NextMilestoneLevel", &PlantableDetailViewModel::NextMilestoneLevel)
        .Property("PlantableName", &PlantableDetailViewModel::PlantableName)
        .Property("MilestoneProgressBarText", &PlantableDetailViewModel::MilestoneProgressBarText)
        .Property("MilestoneProgressBarValue", &PlantableDetailViewModel::MilestoneProgressBarValue)
        .Property("GeneratorRemainingTimeText", &PlantableDetailViewModel::GeneratorRemainingTimeText)
        .Property("GeneratorRemainingTimeProgressValue", &PlantableDetailViewModel::GeneratorRemainingTimeProgressValue)
        .Property("IsIdleBuyModifierFeatureGranted", &PlantableDetailViewModel::IsIdleBuyModifierFeatureGranted)
        .Property("IdleBuyModifierButtonText", &PlantableDetailViewModel::IdleBuyModifierButtonText)
        .Property("IsActive", &PlantableDetailViewModel::IsActive)
        .Property("ShowRedProgressBar", &PlantableDetailViewModel::ShowRedProgressBar)
        .Property("ShowGreenProgressBar", &PlantableDetailViewModel::ShowGreenProgressBar)
        .Property("ShowYellowProgressBar", &PlantableDetailViewModel::ShowYellowProgressBar)
        .Property("Products", &PlantableDetailViewModel::Products)
        .Property("HasEmoji", &PlantableDetailViewModel::HasEmoji)
        .Property("EmojiPath", &PlantableDetailViewModel::EmojiPath)
        .Property("EmojiAnimalName", &PlantableDetailViewModel::EmojiAnimalName)
        .Property("GeneratedObjectName", &PlantableDetailViewModel::GeneratedObjectName)
        .Property("IsCompanionCollected", &PlantableDetailViewModel::IsCompanionCollected)
        .Command("Deselect", &PlantableDetailViewModel::Deselect)
        .Command("InstantYieldButtonClicked", &PlantableDetailViewModel::InstantYieldButtonClicked)
        .Command("OnAnimalEmojiClicked", &PlantableDetailViewModel::OnAnimalEmojiClicked)
        .Command("IdleBuyModifierButtonClicked", &PlantableDetailViewModel::IdleBuyModifierButtonClicked);
}

// Required services are used later without a null check. The two taken with Resolve may be null,
// so UpdateEmoji and OnAnimalEmojiClicked test them before use.
void PlantableDetailViewModel::Register(ServiceContainer& services) {
    _plantables = &services.Require<IPlantableService>();
    _resources = &services.Require<IResourceService>();
    _permissions = &services.Require<IPermissionService>();
    _player = &services.Require<IContextualPlayerService>();
    _generators = &services.Require<IGeneratorService>();
    _localization = &services.Require<ILocalizationService>();
    _costOverrides = &services.Require<ICostOverrideService>();
    _merge = &services.Require<IMergeLookup>();
    // The screen's own services, absent until the island screen exists.
    _content = services.Resolve<IAddressableContentResolver>();
    _forms = services.Resolve<IForms>();
}

// The order matters: the handle must exist before anything subscribes on it, _plantable before any
// Update method runs, and IsPlayerLevelBase before SubscribeToLevel, which picks its level source
// by it.
void PlantableDetailViewModel::Set(Data data) {
    _data = std::move(data);
    // The data is stored before this test, so Deselect can still call OnDeselect when there is no
    // node or the GUID is empty.
    if (!_data.Node || _data.Node->PlantableGuid.Value().empty()) return;

    _disposables = MakeOwned<Cancellation>(*this);
    const auto plantable = _plantables->GetPlantableByGUID(_data.Node->PlantableGuid.Value());
    if (plantable.HasError() || !plantable.Response) return;
    _plantable = plantable.Response;

    // Asked by definition, not by GUID: a collected companion counts for the kind of plantable,
    // not for this one plant.
    _isAutomated = _plantables->IsPlantablesCompanionAnimalCollected(_plantable->DefinitionId);
    // Known before the countdown's first value, which colours the bar by it.
    IsCompanionCollected.Set(_isAutomated);
    SubscribeToGeneratorTimer();
    IsPlayerLevelBase.Set(_plantable->Definition &&
                          _plantable->Definition->MilestoneType == MilestoneType::PlayerLevel);
    // The choice made for an earlier plantable is dropped, so the button starts at "1" again.
    _idleBuyModifier = {};
    IdleBuyModifierButtonText.Set(_idleBuyModifier.GetCurrentModifierValue());
    SubscribeToLevel();
    // A new animal can change what the products show, so the rows are rebuilt whichever animal the
    // event names.
    MessageBroker::Default().Subscribe<NewAnimalNotificationEvent>(
        *_disposables, [this](const NewAnimalNotificationEvent&) { UpdateProduct(); });
    IsIdleBuyModifierFeatureGranted.Set(_permissions->HasPermission(Feature::IdleBuyModifier));
    _animalModel = _plantables->GetCompanionAnimal(_plantable->DefinitionId);
    IsCompanionCollected.Set(_isAutomated);
    UpdateEmoji();
    UpdateInstantYieldButton();
}

// Picks the generator whose countdown the panel follows: the first one that rewards a merge
// object. When the lookup fails or no such generator exists, the method logs and returns before
// subscribing to anything, so neither the countdown nor the tap count reaches the panel.
void PlantableDetailViewModel::SubscribeToGeneratorTimer() {
    const auto generators = _generators->GetGeneratorsByGUIDs(_plantable->GeneratorGuids);
    std::shared_ptr<GeneratorModel> generator;
    std::size_t objectGenerators = 0;
    if (!generators.HasError()) {
        for (const auto& candidate : generators.Response) {
            // Counting goes on after the first match, because the warning below needs to know
            // whether there is a second. With rewards of resource, object, object, the second
            // generator is followed and the count is 2.
            if (!IsMergeObject(candidate->Reward.Type)) continue;
            if (!generator) generator = candidate;
            ++objectGenerators;
        }
    }
    if (!generator) {
        PlantableDetailViewModelLog.Warn("{} has no generator(s) associated with it. This is probably a data error.",
                                         NodeId());
        return;
    }
    // A leafy plant has its leaves and its dew beside its gift, and the panel follows the gift: only a second generator
    // of objects leaves it unsure which run to show, which is what the content must not do.
    if (objectGenerators > 1) {
        PlantableDetailViewModelLog.Warn(
            "{} has multiple generators associated with it ({}). This is probably a data error and may result in "
            "unexpected behaviour with this plantable. Using the first MO object generator.",
            NodeId(), _plantable->GeneratorGuids.size());
    }

    if (const auto object = _merge->GetMergeObjectDefinition(generator->Reward.Id)) {
        GeneratedObjectName.Set(_localization->Get(object->Name));
    } else {
        PlantableDetailViewModelLog.Warn("Couldn't find a merge object for {}: {}", NodeId(), generator->Reward.Id);
        // Cleared so that the name from an earlier plantable does not remain. The countdown is
        // still followed.
        GeneratedObjectName.Set("");
    }

    // RemainingTick and PayoutTime are both in ticks. With a TickRate of 10, a PayoutTime of 600
    // and 150 ticks left, 15 of 60 seconds remain and _progress is 0.75. The text drops fractions
    // of a second, while the bar keeps them. The lambda holds the generator by shared pointer, so
    // it stays alive as long as the subscription does.
    generator->RemainingTick.Subscribe(*_disposables, [this, generator](float ticks) {
        const float seconds = ticks / generator->TickRate;
        _timeRemainingString = TimeHelper::GetTimeRemainingStringHours(static_cast<std::int64_t>(seconds), true);
        _progress = 1 - seconds / (generator->PayoutTime / generator->TickRate);
        UpdateProgressBar();
        UpdateInstantYieldButton();
    });
    // With a MaxStack of 3, the third run marks the stack as full and turns the bar red. Once the
    // count falls to 2 the flag clears, and the tap count is read again, since taps may be needed
    // for the next run.
    generator->CompletedRuns.Subscribe(*_disposables, [this, generator](int runs) {
        _generatorMaxStackReached = runs >= generator->MaxStack;
        if (!_generatorMaxStackReached) UpdatePlantableClicks(_plantable->PlantActivationClicksRemaining.Value());
        UpdateProgressBar();
        UpdateInstantYieldButton();
    });
    _plantable->PlantActivationClicksRemaining.Subscribe(*_disposables,
                                                         [this](int remaining) { UpdatePlantableClicks(remaining); });
    // The boost fills every stack of the plant and is priced by the time they all take to fill, so its price follows
    // the leaves and the dew as well, which go on filling once the gift is ready and its run has stopped.
    for (const auto& other : generators.Response) {
        // The followed generator already refreshes the button in its own two callbacks. The list
        // is known to be valid here, because a generator is found only when the lookup had no
        // error.
        if (other == generator) continue;
        other->RemainingTick.Subscribe(*_disposables, [this](float) { UpdateInstantYieldButton(); });
        other->CompletedRuns.Subscribe(*_disposables, [this](int) { UpdateInstantYieldButton(); });
    }
}

// One callback serves both level sources: the player's level for plantables with player-level
// milestones, the plantable's own level for the others. Without a player, the first kind gets no
// subscription.
void PlantableDetailViewModel::SubscribeToLevel() {
    const auto showLevel = [this](int level) {
        if (_plantable->Definition) PlantableName.Set(_localization->Get(_plantable->Definition->Name));
        UpdateProgressToNextMilestone(level);
        UpdateProduct();
    };
    if (IsPlayerLevelBase.Value()) {
        if (const auto player = _player->GetPlayer()) player->Level.Subscribe(*_disposables, showLevel);
    } else {
        _plantable->Level.Subscribe(*_disposables, showLevel);
    }
}

// Reached from the tap subscription and also from the completed-runs callback, which passes in the
// current count. The count is kept for UpdateProgressBar, which may next be called by a tick that
// knows nothing of taps.
void PlantableDetailViewModel::UpdatePlantableClicks(int remaining) {
    _clicksRemaining = remaining;
    // Once ready, a panel stays ready: the next plantable shown starts from that too.
    if (remaining <= 0 || _generatorMaxStackReached) _isGeneratorReady = true;
    UpdateProgressBar();
    UpdateInstantYieldButton();
}

// Callers pass exactly one true, so setting all three together leaves a single colour showing.
void PlantableDetailViewModel::SetBar(bool red, bool green, bool yellow) {
    ShowRedProgressBar.Set(red);
    ShowGreenProgressBar.Set(green);
    ShowYellowProgressBar.Set(yellow);
}

// Red means something can be picked, green a running countdown and yellow taps still to make,
// tested in that order. A full stack therefore wins over missing taps, and a collected companion
// wins over them too.
void PlantableDetailViewModel::UpdateProgressBar() {
    if (!_plantable) return;
    // A plant with something to pick is ready, also when it wilted again as its run ended and asks for taps once
    // picked: its bubble says "Ready to pick!", and the panel must not ask for taps over it.
    if (_generatorMaxStackReached || _plantables->IsYieldable(_plantable->Guid)) {
        SetBar(true, false, false);
    } else if (_clicksRemaining <= 0 || IsCompanionCollected.Value()) {
        SetBar(false, true, false);
        // Taken from the stored values of the last tick, because this branch can also be reached
        // by a tap or a completed run, which bring no time with them.
        GeneratorRemainingTimeText.Set(_timeRemainingString);
        GeneratorRemainingTimeProgressValue.Set(_progress);
    } else {
        SetBar(false, false, true);
        const int needed = _plantable->TotalPlantActivationClicksNeeded;
        // The yellow bar reuses the countdown's progress value for taps: with 5 needed and 2
        // remaining it shows 0.6. A plant that needs no taps gives 0 instead of dividing by zero.
        GeneratorRemainingTimeProgressValue.Set(needed > 0 ? static_cast<float>(needed - _clicksRemaining) / needed
                                                           : 0.0f);
    }
}

// Reads the price, fullness and balance afresh on each call instead of storing them, so any
// callback can call it without arguments. It runs on every tick of the plantable's generators, so
// whatever is added here runs just as often.
void PlantableDetailViewModel::UpdateInstantYieldButton() {
    if (!_plantable) return;
    const OverridableCost overridable = _costOverrides->GetCost(CostType::GeneratorSkip, _plantable->Guid);
    // An empty cost becomes a default Reward, so the lookup and the label below have a value to
    // work with.
    const Reward cost = overridable.Cost.IsEmpty() ? Reward() : overridable.Cost.ToReward();
    const auto resource = _resources->GetResource(cost.Id);

    const bool activation = _plantables->IsPlantActivationEnabled(_plantable->Guid);
    const bool full = _plantables->IsFull(_plantable->Guid);
    const bool ready = _isAutomated || _isGeneratorReady;
    // The boost is offered when no activation is pending, there is still room to fill, and the
    // plant is either automated or ready.
    const bool offered = !activation && !full && ready;
    // The two buttons share the same condition and differ by AdAvailable, so at most one of them
    // shows: the ad button replaces the paid one.
    ShowInstantYieldWatchAddButton.Set(overridable.AdAvailable && offered);
    ShowInstantYieldButton.Set(!overridable.AdAvailable && offered);

    if (resource && resource->Definition) InstantYieldResourceIcon.Set(resource->Definition->Icon);
    IsInstantYieldInteractable.Set(!full);
    // Affordability is kept apart from the flag above. If the plant is not full, the cost is 50
    // and the balance is 30, the first flag is true and this one false; a balance of exactly 50 is
    // enough. An unknown resource counts as not affordable.
    IsInstantYieldWithGemsInteractable.Set(!full && resource && resource->Balance.Value() >= cost.Quantity);
    InstantYieldCostLabel.Set("Boost:");
    InstantYieldCost.Set(cost.QuantityText());
}

void PlantableDetailViewModel::UpdateProgressToNextMilestone(int level) {
    const auto next = _plantables->TryGetNextMilestoneItem(_plantable->DefinitionId, level);
    // Without a further milestone there is no target to measure against, so the milestone
    // properties are left as they are.
    if (!next) return;
    if (IsPlayerLevelBase.Value()) NextMilestoneLevel.Set(std::to_string(next->Level));
    const float current = static_cast<float>(_plantable->CurrentMilestone.Value().Level);
    // The bar measures from the current milestone, while the text shows absolute levels. With the
    // current milestone at 10, the next at 25 and level 16, the bar is 6 / 15 = 0.4 and the text
    // "16/25".
    MilestoneProgressBarValue.Set((static_cast<float>(level) - current) / (static_cast<float>(next->Level) - current));
    MilestoneProgressBarText.Set(fmt::format("{}/{}", level, next->Level));
}

void PlantableDetailViewModel::UpdateEmoji() {
    // Hidden first, so the emoji appears only after its asset has loaded, and each early return
    // below leaves it hidden.
    HasEmoji.Set(false);
    if (!_animalModel) {
        PlantableDetailViewModelLog.Info(
            "The plantable {} has a missing or no animal associated with it. No emoji will be shown.", NodeId());
        return;
    }
    const std::string& id = _animalModel->DefinitionId;
    // The prefix test also guarantees that substr(2) below stays within the string.
    if (!id.starts_with("A_")) {
        PlantableDetailViewModelLog.Warn(
            "The plantable {} has an animal associated with it that appears to be malformed: {}. No emoji will be "
            "shown.",
            NodeId(), id);
        return;
    }
    if (_animalModel->Definition) EmojiAnimalName.Set(_animalModel->Definition->Name);
    // The two prefix characters are dropped: "A_Fox" becomes "Fox/Emoji/neutral.png".
    _emojiPath = id.substr(2) + "/Emoji/neutral.png";
    if (!_content) return;

    const std::string path = _emojiPath;
    // The picture itself is not used. A successful load shows that the asset can be had, and then
    // the path is published for the view. The callbacks hold their own copy of the path,
    // independent of later changes to _emojiPath.
    _content->GetAssetReferenceByKey<PicturePtr>(
        path, Guard([this, path](const PicturePtr&) {
            HasEmoji.Set(true);
            EmojiPath.Set(path);
        }),
        Guard([this, path] {
            PlantableDetailViewModelLog.Warn(
                "Failed to download asset for plantable {} with path: {}. No emoji will be shown.", NodeId(), path);
            HasEmoji.Set(false);
        }));
}

// Selecting only raises IsActive; the subscriptions come from Set. Deselecting cancels them, so a
// plantable must go through Set again before the panel follows it.
void PlantableDetailViewModel::SetSelected(bool selected) {
    IsActive.Set(selected);
    if (!selected && _disposables) _disposables->Cancel();
}

// Tells the owner through the callback and ends the updates, but does not touch IsActive; that is
// changed by SetSelected or SetActive.
void PlantableDetailViewModel::Deselect() {
    if (_data.OnDeselect) _data.OnDeselect();
    if (_disposables) _disposables->Cancel();
}

void PlantableDetailViewModel::InstantYieldButtonClicked() {
    if (!_plantable) return;
    (void)_costOverrides->PayCost(CostType::GeneratorSkip, _plantable->Guid);
    // The refresh reads price, balance and fullness again, so the button shows the current state
    // whether or not the payment went through.
    UpdateInstantYieldButton();
}

void PlantableDetailViewModel::OnAnimalEmojiClicked() {
    PlantableDetailViewModelLog.Debug("Emoji clicked for {}. Opening details card.", NodeId());
    if (_forms && _animalModel)
        _forms->OpenWithPrevious(FormType::AnimalCardDetailsForm, AnimalCardDetailsState{.AnimalModel = _animalModel});
}

void PlantableDetailViewModel::IdleBuyModifierButtonClicked() {
    IdleBuyModifierButtonText.Set(_idleBuyModifier.GetNextModifierValue());
}

} // namespace vallowyn
