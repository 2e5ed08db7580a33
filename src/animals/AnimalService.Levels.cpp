// Cards give XP, XP and a fee buy levels, and levels unlock abilities.

#include "animals/AnimalService.h"

#include <algorithm>

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalAbilityService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/lookup/ILocalizationService.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

// Adds XP without raising the level, which is left to LevelUp. XP may therefore grow past what the
// current level requires.
AnimalService::AnimalResponse AnimalService::GrantXP(const std::string& definitionId, int xp, RewardContext context) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    // Asks the condition itself and not the stored availability, so an animal whose condition has
    // just come true can take XP before any refresh has noticed.
    if (DeriveAvailability(*animal) == AnimalAvailability::Unavailable) return Error(ErrorCodes::AnimalNotActive);
    const int previous = animal->XP.Value();

    _telemetry.LogTelemetry(
        TagEvent::AnimalXPGranted,
        {{"AnimalId", definitionId}, {"PreviousXP", previous}, {"XPAdded", xp}, {"context", context}});
    // The sum is formed in double, where two ints cannot overflow, and is then turned back into an
    // int.
    animal->XP.Set(ToInt(static_cast<double>(previous) + xp));
    // Has to follow the change of XP. The first XP above 0 is what turns an available animal into
    // a collected one.
    return UpdateAnimalStatus(definitionId);
}

// The availability is left as it is, so an animal does not stop being collected halfway through its first level-up.
AnimalService::AnimalResponse AnimalService::RevokeXP(const std::string& definitionId, int xp, RewardContext context) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    const int previous = animal->XP.Value();

    _telemetry.LogTelemetry(
        TagEvent::AnimalXPRevoked,
        {{"AnimalId", definitionId}, {"PreviousXP", previous}, {"XPRevoked", xp}, {"context", context}});
    // XP stops at zero, so taking 50 from 30 leaves 0 and not -20.
    animal->XP.Set(std::max(0, ToInt(static_cast<double>(previous) - xp)));
    return Ok(animal);
}

// Checks everything before it changes anything, so a refused level-up costs neither XP nor
// currency. One call raises the level by one, even if the XP would pay for more.
AnimalService::AnimalResponse AnimalService::LevelUp(const std::string& definitionId) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    if (DeriveAvailability(*animal) == AnimalAvailability::Unavailable) return Error(ErrorCodes::AnimalNotActive);
    const int level = animal->Level.Value();
    const AnimalLevelItem* row = animal->GetCurrentLevelItem();
    // A level without a row of its own is answered in the same way as the highest level.
    if (!row || level >= animal->Levels->MaxLevel()) return Error(ErrorCodes::AlreadyAtMaxLevel);
    if (animal->XP.Value() < row->XPRequired) return Error(ErrorCodes::NotEnoughXPToLevelUp);
    // An empty cost is free, and pays nothing.
    const RewardString& cost = row->LevelUpCost;
    if (!cost.IsEmpty() && !_rewards->CanPerformRevokes(cost)) return Error(ErrorCodes::AdditionalCostNotMet);

    if (!cost.IsEmpty()) _rewards->ProcessRewardAction(RewardContext::AnimalLevelUp, cost);
    MessageBroker::Default().Publish(TagsReported(TagEvent::AnimalLeveledUp, {definitionId}));
    _telemetry.LogTelemetry(TagEvent::AnimalLeveledUp, {{"AnimalId", definitionId}, {"PreviousLevel", level}});
    // The price is that of the level being left, and what is over carries on: 130 XP with 100
    // required leaves 30.
    RevokeXP(definitionId, row->XPRequired, RewardContext::None);
    // At level 1 with exactly 100 of 100 XP, the animal now stands at level 1 with 0 XP, which
    // DeriveAvailability would call merely available. Reaching level 2 makes it count as collected
    // again.
    animal->Level.Set(animal->Level.Value() + 1);

    // Needs the new level, from which the stored list is worked out. The plantables and tasks come
    // after it, so that they meet an animal that has finished growing.
    RefreshAbilities(*animal);
    _plantables->RecalculateAll();
    _tasks->RefreshAndStartTaskChains(TaskType::Narrative);
    return Ok(animal);
}

// Judges the level, the XP and the cost. LevelUp also demands that the animal's player condition
// holds, so the two can differ for an unavailable animal.
ServiceResponse<bool> AnimalService::CanAnimalLevelUp(const AnimalModel& animal) const {
    const AnimalLevelItem* row = animal.GetCurrentLevelItem();
    if (!row || animal.IsAtMaxLevel() || animal.XP.Value() < row->XPRequired) return Ok(false);
    return IsPlayerCurrencyEnoughForLevelUp(animal);
}

// Looks at the cost alone, so it can be true for an animal that still lacks XP.
ServiceResponse<bool> AnimalService::IsPlayerCurrencyEnoughForLevelUp(const AnimalModel& animal) const {
    return Ok(_rewards->CanPerformRevokes(animal.GetLevelUpCostString()));
}

// Gives "40/100" for 40 XP where 100 are required, a localized text at the highest level, and the
// bare "40" if the level has no row.
ServiceResponse<std::string> AnimalService::GetAnimalLevelUpXpProgressString(const AnimalModel& animal) const {
    const AnimalLevelItem* row = animal.GetCurrentLevelItem();
    if (!row) return Ok(std::to_string(animal.XP.Value()));
    if (animal.IsAtMaxLevel()) return Ok(_localization->Get(AnimalMaxLevelProgressKey));
    return Ok(fmt::format("{}/{}", animal.XP.Value(), row->XPRequired));
}

// Without a level row the result is the XP count itself, so a caller cannot rely on a fraction in
// that case.
ServiceResponse<float> AnimalService::GetAnimalLevelUpXpProgress(const AnimalModel& animal) const {
    return Ok(animal.GetCurrentLevelItem() ? animal.GetXPProgression() : static_cast<float>(animal.XP.Value()));
}

// Replaces the whole list on the model. The strengths in it are those of this moment, which is why
// it is called again after a level-up and when the tree count changes.
void AnimalService::RefreshAbilities(AnimalModel& animal) const {
    animal.Abilities = _abilities->GetUnlockedAbilities(animal.Definition->AbilityModifierId, animal.Level.Value());
}

// Works from the definition and not from the model, so the level may be one that the animal has
// yet to reach, and the animal need not be collected. An unknown id gives an empty list.
std::vector<AnimalAbility> AnimalService::GetAnimalAbilitiesAtLevel(const std::string& definitionId, int level) const {
    const auto definition = _definitions.ValueOr(definitionId);
    if (!definition) return {};
    return _abilities->GetUnlockedAbilities(definition->AbilityModifierId, level);
}

// Evaluates the abilities anew from the animals' current levels and does not read the lists stored
// on the models. Two animals with the same ability contribute two entries, which are not merged.
std::vector<AnimalAbility> AnimalService::GetAllUnlockedAbilities() const {
    std::vector<AnimalAbility> all;
    for (const auto& animal : GetCollectedAnimalModels()) {
        const auto abilities = GetAnimalAbilitiesAtLevel(animal->DefinitionId, animal->Level.Value());
        all.insert(all.end(), abilities.begin(), abilities.end());
    }
    return all;
}

// Evaluates the abilities of all collected animals before it filters them, so asking for one type
// costs as much as asking for all.
std::vector<AnimalAbility> AnimalService::GetUnlockedAbilities(AbilityType abilityType) const {
    std::vector<AnimalAbility> abilities = GetAllUnlockedAbilities();
    std::erase_if(abilities, [abilityType](const AnimalAbility& ability) { return ability.Type() != abilityType; });
    return abilities;
}

} // namespace vallowyn
