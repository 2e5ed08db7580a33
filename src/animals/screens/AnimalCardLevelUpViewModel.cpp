/*
 * Fills the celebration shown after an animal has levelled up, from the model handed over in the
 * form's state. Initialize sets the name, level, ability gains and XP once, without subscribing to
 * the model, and then lets ReadyToShow turn true after a delay. A swipe is announced as the form
 * opens and again as it closes.
 */
#include "animals/screens/AnimalCardLevelUpViewModel.h"

#include "animals/screens/AnimalCardFigures.h"
#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {

void AnimalCardLevelUpViewModel::Describe(Fields<AnimalCardLevelUpViewModel>& fields) {
    using Self = AnimalCardLevelUpViewModel;
    // Nothing below sets CanLevelUp, ShowNewNotificationBadge, ShowPlantable or UnlockLevel: they
    // keep their starting values, and are registered under the same names as in the detail card.
    fields.Base<UiViewModel>()
        .Property("AnimalName", &Self::AnimalName)
        .Property("AnimalIcon", &Self::AnimalIcon)
        .Property("Abilities", &Self::Abilities)
        .Property("ReadyToShow", &Self::ReadyToShow)
        .Property("AnimalModel", &Self::AnimalModel)
        .Property("Status", &Self::Status)
        .Property("Level", &Self::Level)
        .Property("XpProgressText", &Self::XpProgressText)
        .Property("XpProgressPercentage", &Self::XpProgressPercentage)
        .Property("PlantableName", &Self::PlantableName)
        .Property("AnimalType", &Self::AnimalType)
        .Property("CanLevelUp", &Self::CanLevelUp)
        .Property("ShowNewNotificationBadge", &Self::ShowNewNotificationBadge)
        .Property("ShowPlantable", &Self::ShowPlantable)
        .Property("UnlockLevel", &Self::UnlockLevel);
}

void AnimalCardLevelUpViewModel::Register(ServiceContainer& services) {
    _localizationService = &services.Require<ILocalizationService>();
    _animalService = &services.Require<IAnimalService>();
    _plantableService = &services.Require<IPlantableService>();
    _mergeService = &services.Require<IMergeLookup>();
}

void AnimalCardLevelUpViewModel::Initialize(const UserReadGuard&) {
    // Goes out before the test for an animal, so the swipe is announced even when the form then
    // closes at once.
    MessageBroker::Default().Publish(
        ShowSwipeEvent{.IsVisible = true, .SortingLayerOverride = ShowSwipeEvent::AnimalCardLevelUpLayer});
    const auto& animal = CurrentState().AnimalModel;
    if (!animal) {
        Close();
        return;
    }

    AnimalName.Set(_localizationService->Get(animal->Definition->Name));
    AnimalIcon.Set(animal->Definition->CardDetailsIcon);
    AnimalType.Set(animal->Definition->Type);
    Level.Set(std::to_string(animal->Level.Value()));
    SetUpAbilities(*animal);
    SetUpPlantableName(*animal);
    SetUpXP(*animal);
    AnimalModel.Set(animal);
    // Set outright rather than read from the model, so the status here does not depend on the
    // model's Availability.
    Status.Set(AnimalAvailability::Collected);
    SetFormVisible();
}

void AnimalCardLevelUpViewModel::SetUpAbilities(const vallowyn::AnimalModel& model) {
    std::vector<AnimalAbilityViewModel::Data> rows;
    if (auto mergeObject = CreateMergeObjectAbility(model)) rows.push_back(std::move(*mergeObject));
    // The model already stands at the new level here, so its own level is passed, not the one
    // after: for an animal now at 4 the steps compare 3 with 4.
    for (const AbilityStep& step : AbilityStepsTo(*_animalService, model.DefinitionId, model.Level.Value())) {
        // Going from 10 to 15, or staying at 10, shows the next value; a fall from 15 to 10 does
        // not, nor does an ability that the level first brings, as it has no Before. IsImproved
        // differs on both edges: it rejects equal values and accepts a new ability.
        const bool showNext = step.Before && step.After.Effectiveness >= step.Before->Effectiveness;
        rows.push_back({.Current = step.Before,
                        .Next = step.After,
                        .ShowNext = showNext,
                        .ShowImproveAnimation = true,
                        .DisplayEfficiencyOffset = true,
                        .AnimalAvailability = model.Availability.Value()});
    }
    Abilities.Set(rows);
}

std::optional<AnimalAbilityViewModel::Data>
AnimalCardLevelUpViewModel::CreateMergeObjectAbility(const vallowyn::AnimalModel& model) const {
    return MergeObjectAbilityOf(model, *_mergeService, *_localizationService);
}

void AnimalCardLevelUpViewModel::SetUpPlantableName(const vallowyn::AnimalModel& model) {
    const auto plantable = _plantableService->GetPlantableDefinitionByCompanionAnimalId(model.DefinitionId);
    PlantableName.Set(plantable.HasError() || !plantable.Response
                          ? std::string()
                          : _localizationService->Get(plantable.Response->Name));
}

void AnimalCardLevelUpViewModel::SetUpXP(const vallowyn::AnimalModel& model) {
    const AnimalXpProgress progress = XpProgressOf(model, model.XP.Value(), *_localizationService);
    XpProgressText.Set(progress.Text);
    XpProgressPercentage.Set(progress.Percentage);
}

// Called as the last step of Initialize, so the properties are filled before the delay of
// ShowDelaySeconds even starts.
void AnimalCardLevelUpViewModel::SetFormVisible() {
    After(*this, ShowDelaySeconds, [this] { ReadyToShow.Set(true); });
}

// IsVisible is true here as well; the SwipeOut transition is what sets this event apart from the
// one sent on opening.
void AnimalCardLevelUpViewModel::IsClosing() {
    MessageBroker::Default().Publish(ShowSwipeEvent{.IsVisible = true,
                                                    .SortingLayerOverride = ShowSwipeEvent::AnimalCardLevelUpLayer,
                                                    .Transition = SwipeTransition::SwipeOut});
}

} // namespace vallowyn
