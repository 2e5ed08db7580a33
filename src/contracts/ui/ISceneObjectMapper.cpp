/*
 * Builds the error that the templated Get throws when the key's object exists but has no component
 * of the wanted type.
 */
#include "contracts/ui/ISceneObjectMapper.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/TypeName.h"

namespace vallowyn {

void ISceneObjectMapper::ThrowNotOfType(const std::string& key, const std::type_info& wanted) {
    throw std::logic_error(
        fmt::format("Object {} is not of type {}, it is of type GameObject", key, ShortTypeName(wanted)));
}

} // namespace vallowyn
