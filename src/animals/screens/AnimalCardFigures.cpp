/*
 * Works out the figures that the detail card and the level-up celebration share: XP progress, the
 * change in each ability between two levels, and the row of the merge object. The functions keep
 * no state of their own and read the model and the services passed to them.
 */
#include "animals/screens/AnimalCardFigures.h"

#include <fmt/format.h>

#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {

AnimalXpProgress XpProgressOf(const AnimalModel& animal, int xp, const ILocalizationService& localization) {
    const AnimalLevelItem* row = animal.GetCurrentLevelItem();
    if (!row) return {};
    if (animal.IsAtMaxLevel()) return {.Text = localization.Get(AnimalMaxLevelProgressKey)};
    // The casts come before the division, as integers would drop the fraction: 15 of 40 gives
    // 0.375, not 0.
    return {.Text = fmt::format("{0}/{1}", xp, row->XPRequired),
            .Percentage = row->XPRequired > 0 ? static_cast<float>(xp) / static_cast<float>(row->XPRequired) : 1.0F};
}

// The level passed is the one being reached: at level 3 the detail card passes 4, and 3 is
// compared with 4. An ability found only at the lower level gets no step.
std::vector<AbilityStep> AbilityStepsTo(const IAnimalService& animals, const std::string& definitionId, int level) {
    const auto before = animals.GetAnimalAbilitiesAtLevel(definitionId, level - 1);
    std::vector<AbilityStep> steps;
    for (const AnimalAbility& ability : animals.GetAnimalAbilitiesAtLevel(definitionId, level)) {
        // The detail card reads through Definition without a test, so an entry without one is left
        // out here.
        if (!ability.Definition) continue;
        AbilityStep step{.After = ability};
        for (const AnimalAbility& old : before) {
            if (old.Definition != ability.Definition) continue;
            step.Before = old;
            break;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<AnimalAbilityViewModel::Data> MergeObjectAbilityOf(const AnimalModel& animal, IMergeLookup& merge,
                                                                 ILocalizationService& localization) {
    const std::string& id = animal.Definition->MergeObjectId;
    if (id.empty()) return std::nullopt;
    const auto mergeObject = merge.GetMergeObjectDefinition(id);
    if (!mergeObject) return std::nullopt;
    return AnimalAbilityViewModel::Data{
        .CustomAnimalAbilityBindingProperty = {.EffectIcon = mergeObject->Icon,
                                               .EffectName = localization.Get("LOC_ANIMALABILITY_MERGEOBJECT"),
                                               .CurrentEfficiency = localization.Get(mergeObject->Name),
                                               .IsAnimalCollected =
                                                   animal.Availability.Value() == AnimalAvailability::Collected}};
}

} // namespace vallowyn
