#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/collections/OrderedMap.h"
#include "base/reactive/Property.h"
#include "contracts/island/NodeState.h"
#include "contracts/social/SocialDefinitions.h"

namespace vallowyn {

// The mirror of an event that a community shares. A new one reports no active event.
struct SocialEventModel {
    ModelProperty<std::string> DefinitionId;
    ModelProperty<std::int64_t> ExpiresAt;
    ModelProperty<OrderedMap<std::string, int>> PlantableLevels;
    OrderedMap<int, NodeState> NodeStates;

    ModelProperty<float> TimeRemaining;
    ModelProperty<bool> IsAnEventActive;
    std::shared_ptr<const SocialEventDefinition> Definition;

    static std::string GetBasePath() { return "socialEvents"; }
    static std::string GetPlantablesPath() { return "plantableLevels"; }

    static void Describe(Fields<SocialEventModel>& fields);
};

} // namespace vallowyn
