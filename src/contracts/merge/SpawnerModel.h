#pragma once

#include <memory>
#include <string>

#include "base/reactive/Property.h"
#include "contracts/merge/MergeDefinitions.h"

namespace vallowyn {

// The charges of one spawner object, which never come back.
struct SpawnerModel {
    std::string Guid;
    std::string DefinitionId;
    ModelProperty<int> AmountUsed;
    int MaxCharge = 0;

    std::shared_ptr<SpawnerDefinition> Definition;

    static void Describe(Fields<SpawnerModel>& fields);
};

} // namespace vallowyn
