#pragma once

#include <string>
#include <utility>

#include "base/reflect/Fields.h"

namespace vallowyn {

// The base of saved game objects that need an identity.
struct PersistableModel {
    PersistableModel() = default;
    explicit PersistableModel(std::string guid) : Guid(std::move(guid)) {}

    std::string Guid;

    static void Describe(Fields<PersistableModel>& fields);
};

} // namespace vallowyn
