#include "animals/screens/AnimalCardDetailsViewModel.h"

#include "animals/screens/AnimalCardFigures.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {
void AnimalCardDetailsViewModel::SetUpAbilities(const vallowyn::AnimalModel& model) {
    const int level = model.Level.Value();
    const std::vector<AbilityStep> next = AbilityStepsTo(*_animalService, model.DefinitionId, level + 1);

    std::vector<AnimalAbilityViewModel::Data> rows;
    if (auto mergeObject = CreateMergeObjectAbility(model)) rows.push_back(std::move(*mergeObject));
    if (HasPairedPlantable.Value()) rows.push_back(CreatePlantableAutoReviveAbility(model));
    // One row for each ability of the next level beside its value now; one that the next level first brings stands
    // at 0, with its gain beside it, so the rows and the preview below name the same abilities.
    for (const AbilityStep& step : next) {
        rows.push_back({.Current = step.Before,
                        .Next = step.After,
                        .ShowNext = false,
                        .ShowImproveAnimation = false,
                        .DisplayEfficiencyOffset = true,
                        .AnimalAvailability = model.Availability.Value()});
    }

    // Only what the next level brings or strengthens wears the arrow: the rest stays as it is. New tasks are promised
    // only where the next level lets one of the animal's tasks start.
    std::vector<AnimalAbilityItemViewModel::Data> items;
    const bool bringsTasks = _tasks && _tasks->DoesAnimalLevelStartTasks(model.DefinitionId, level + 1);
    if (level <= AnimalsHaveNewTasksTillLevel && bringsTasks)
        items.push_back(CreateNewTasksNextLevelItem(CanLevelUp.Value()));
    for (const AbilityStep& step : next) {
        const AnimalAbility& ability = step.After;
        items.push_back({.Icon = ability.Definition->EffectIcon,
                         .Efficiency = GetEfficiencyValueString(ability),
                         .CanLevelUp = CanLevelUp.Value(),
                         .IsImproved = step.IsImproved(),
                         .TooltipTitle = _localizationService->Get(ability.Definition->EffectName),
                         .TooltipDescription = _localizationService->Get(ability.Definition->Description)});
    }

    Abilities.Set(rows);
    NextLevelAbilities.Set(items);
}

std::optional<AnimalAbilityViewModel::Data>
AnimalCardDetailsViewModel::CreateMergeObjectAbility(const vallowyn::AnimalModel& model) {
    auto ability = MergeObjectAbilityOf(model, *_mergeService, *_localizationService);
    if (ability) MergeObjectIcon.Set(ability->CustomAnimalAbilityBindingProperty.EffectIcon);
    return ability;
}

AnimalAbilityViewModel::Data
AnimalCardDetailsViewModel::CreatePlantableAutoReviveAbility(const vallowyn::AnimalModel& model) const {
    return {.CustomAnimalAbilityBindingProperty = {
                .EffectIcon = "AnimalAbilityIcons/icon-card-ability-automate.png",
                .EffectName = _localizationService->Get("LOC_ANIMALABILITY_AUTOREVIVE"),
                .CurrentEfficiency = _localizationService->Get("LOC_BUTTON_ON"),
                .IsAnimalCollected = model.Availability.Value() == AnimalAvailability::Collected}};
}

AnimalAbilityItemViewModel::Data AnimalCardDetailsViewModel::CreateNewTasksNextLevelItem(bool isReadyToLevelUp) const {
    return {.Icon = "AnimalAbilityIcons/icon-task.png",
            .Efficiency = _localizationService->Get("LOC_ANIMALCARDDETAILS_NEWTASKS"),
            .CanLevelUp = isReadyToLevelUp,
            .TooltipTitle = _localizationService->Get("LOC_ANIMALCARDDETAILS_NEWTASKS"),
            .TooltipDescription = _localizationService->Get("LOC_ANIMALCARDDETAILS_NEWTASKSDESCRIPTION")};
}

std::string AnimalCardDetailsViewModel::GetEfficiencyValueString(const AnimalAbility& ability) {
    return AnimalAbilityViewModel::GetEfficiencyValueString(ability);
}

} // namespace vallowyn
