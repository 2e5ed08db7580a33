#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/animals/AnimalModel.h"
#include "contracts/backend/IPersistableService.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// An animal has become available or collected. With no id it only asks for the badges to be counted again.
struct NewAnimalNotificationEvent {
    std::string AnimalDefinitionId;
    AnimalAvailability OldState = AnimalAvailability::Unavailable;
    AnimalAvailability NewState = AnimalAvailability::Unavailable;
};

// The player's animal collection. Animals are named by their definition's id, and listed in the order of the sheet.
class IAnimalService : public IPersistableService, public IInitializable {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, AnimalIdInvalid, AnimalNotActive, NotEnoughXPToLevelUp, AlreadyAtMaxLevel,
                         AdditionalCostNotMet, AnimalWithTaskChainNotFound);

    using AnimalResponse = ServiceResponse<std::shared_ptr<AnimalModel>>;

    // Finding animals.

    virtual AnimalResponse GetAnimal(const std::string& definitionId) const = 0;
    // The animal that the chain's active task names.
    virtual AnimalResponse GetAnimalByActiveTaskInTaskChain(const std::string& taskChainId) const = 0;
    // Retired: it always throws.
    virtual AnimalResponse GetAnimalByTaskChainId(const std::string& taskChainId) const = 0;
    // Whether it is around at this time of day. A host is away while its event runs.
    virtual ServiceResponse<bool> IsActive(const std::string& definitionId) const = 0;
    virtual std::vector<std::string> GetCollectedAnimalIds() const = 0;
    virtual std::vector<std::shared_ptr<AnimalModel>> GetCollectedAnimalModels() const = 0;
    // Those that are collected and around.
    virtual std::vector<std::string> GetActiveAnimalIds() const = 0;
    // Those whose condition names this player level.
    virtual std::vector<std::string> GetUnlockableAnimalsAtLevel(int level) const = 0;
    // All but the hosts; then how many of those are collected, and how many there are.
    virtual ServiceResponse<std::vector<std::shared_ptr<AnimalModel>>> GetCollectibleAnimals() const = 0;
    virtual ServiceResponse<std::pair<int, int>> GetCollectibleAnimalsProgress() const = 0;
    virtual ServiceResponse<int> GetNumberOfNewAnimals() const = 0;
    // The names of all rarities.
    virtual std::vector<std::string> GetRarityList() const = 0;

    // Availability and display.

    // Forces the availability, whatever the animal's condition says, until it is next worked out.
    virtual AnimalResponse SetAnimalStatus(const std::string& definitionId, AnimalAvailability newState,
                                           RewardContext context) = 0;
    // Works the availability out from the animal's condition and progress, and acts on a change.
    virtual AnimalResponse UpdateAnimalStatus(const std::string& definitionId) = 0;
    // The same for every animal that is unavailable.
    virtual void RefreshAnimals() = 0;
    virtual AnimalResponse UpdateAnimalVisualStatus(const std::string& definitionId) = 0;
    // The same for every collected animal.
    virtual void RefreshAllAnimalVisualStatus() = 0;
    virtual void SetAnimalForceDisplay(const std::string& definitionId, AnimalForceDisplay display) = 0;
    virtual AnimalResponse SetAnimalHomeLevel(const std::string& definitionId, int homeLevel,
                                              RewardContext context) = 0;

    // Experience and levels.

    // The first XP collects an available animal. An unavailable one is refused.
    virtual AnimalResponse GrantXP(const std::string& definitionId, int xp, RewardContext context) = 0;
    virtual AnimalResponse RevokeXP(const std::string& definitionId, int xp, RewardContext context) = 0;
    // Spends the level's XP and cost. Spare XP carries over.
    virtual AnimalResponse LevelUp(const std::string& definitionId) = 0;
    // Looks at level, XP and cost, but not at availability.
    virtual ServiceResponse<bool> CanAnimalLevelUp(const AnimalModel& animal) const = 0;
    virtual ServiceResponse<bool> IsPlayerCurrencyEnoughForLevelUp(const AnimalModel& animal) const = 0;
    // "3/10", and 0.3.
    virtual ServiceResponse<std::string> GetAnimalLevelUpXpProgressString(const AnimalModel& animal) const = 0;
    virtual ServiceResponse<float> GetAnimalLevelUpXpProgress(const AnimalModel& animal) const = 0;

    // Abilities, which are worked out afresh on every call.

    virtual std::vector<AnimalAbility> GetAnimalAbilitiesAtLevel(const std::string& definitionId, int level) const = 0;
    // Those of all collected animals at their present levels.
    virtual std::vector<AnimalAbility> GetAllUnlockedAbilities() const = 0;
    virtual std::vector<AnimalAbility> GetUnlockedAbilities(AbilityType abilityType) const = 0;

    // What an animal says, localized, or the empty text.

    virtual std::string GetAnimalIntroDialog(const std::string& definitionId) const = 0;
    // One time in ten, any line but the introduction.
    virtual std::string TryGetRandomAnimalDialog(const std::string& definitionId) = 0;
};

} // namespace vallowyn
