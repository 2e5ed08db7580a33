#pragma once

#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/animals/AnimalAbility.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// Reads an animal's ability ladder. An empty or unknown ladder id has no abilities.
class IAnimalAbilityService : public virtual IStaticDataService {
public:
    // Their strength may depend on the player's real trees, so it is worked out on every call.
    virtual std::vector<AnimalAbility> GetUnlockedAbilities(const std::string& modifierId, int level) const = 0;
    // For each ability id, the last row that the level has reached, locked or not. Valid until static data is reloaded.
    virtual const OrderedMap<std::string, AnimalAbilityModifierItem>&
    GetApplicableAnimalAbilityModifierByLevel(const std::string& modifierId, int level) const = 0;
};

} // namespace vallowyn
