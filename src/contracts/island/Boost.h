#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/reflect/Enum.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// What a boost raises. No rate listens to CriticalMultiplier.
VALLOWYN_ENUM(BoostType, PayoutMultiplier, SpeedMultiplier, CriticalMultiplier);

// One kind of boost, and the generators that it works on.
struct BoostDefinition : StaticDataDefinition {
    std::string Name;
    std::string Group; // the boosts of one group add up, and groups multiply
    BoostType Type = BoostType::PayoutMultiplier;
    std::string GeneratorTagExpression;
    float BaseBoostValue = 0;

    static void Describe(Fields<BoostDefinition>& fields);
};

// Raises the payout or the speed of generators: alone in its group, by a factor of 1 + BoostValue.
struct Boost {
    Boost() = default;
    explicit Boost(std::shared_ptr<BoostDefinition> definition)
        : Definition(std::move(definition)), BoostValue(Definition->BaseBoostValue) {}

    std::shared_ptr<BoostDefinition> Definition;
    float BoostValue = 0;

    BoostType Type() const { return Definition->Type; }
    const std::string& GeneratorTagExpression() const { return Definition->GeneratorTagExpression; }
};

} // namespace vallowyn
