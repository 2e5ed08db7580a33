#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/animals/IAnimalAbilityService.h"

namespace vallowyn {

class IFormulaService;
class IGameTimeService;
class ITovrelService;

// Turns a ladder and a level into the abilities that are unlocked there, and works out their strength.
class AnimalAbilityService final : public Scope, public IAnimalAbilityService {
public:
    AnimalAbilityService(IGameTimeService&, IFormulaService& formulas, ITovrelService& tovrel);

    void LoadStaticData(const StaticDataContext& staticData) override;

    std::vector<AnimalAbility> GetUnlockedAbilities(const std::string& modifierId, int level) const override;
    const OrderedMap<std::string, AnimalAbilityModifierItem>&
    GetApplicableAnimalAbilityModifierByLevel(const std::string& modifierId, int level) const override;

private:
    using RowsByAbilityId = OrderedMap<std::string, AnimalAbilityModifierItem>;

    RowsByAbilityId ClimbLadder(const std::string& modifierId, int level) const;

    IFormulaService& _formulas;
    ITovrelService& _tovrel;

    DefinitionMap<AnimalAbilityDefinition> _abilities;
    DefinitionMap<AnimalAbilityModifierDefinition> _ladders;
    // By ladder and level. Recalculating the island asks for the same few again and again.
    mutable std::map<std::pair<std::string, int>, RowsByAbilityId> _applicableRows;
};

} // namespace vallowyn
