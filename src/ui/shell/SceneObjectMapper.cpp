/*
 * Finds registered objects by key, and throws a different exception for an empty key, an unknown
 * key and a key whose object is gone.
 */
#include "ui/shell/SceneObjectMapper.h"

#include <stdexcept>

#include <fmt/format.h>

namespace vallowyn {

GameObject& SceneObjectMapper::Get(const std::string& key) const {
    if (key.empty()) throw std::invalid_argument("Key cannot be null or empty");
    const auto found = _objects.find(key);
    if (found == _objects.end()) throw std::out_of_range("Directory does not contain a value for key " + key);
    // The entry outlives its object, so a found key still needs this test.
    if (!found->second)
        throw std::logic_error(fmt::format("Object {} is not of type GameObject, it is of type null", key));
    return *found->second;
}

} // namespace vallowyn
