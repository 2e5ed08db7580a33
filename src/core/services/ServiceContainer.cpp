/*
 * Does the type-erased work behind the header's templates, which pass in a typeid with a void
 * pointer and cast the result back to the same type.
 */
#include "core/services/ServiceContainer.h"

#include <stdexcept>

#include "base/Process.h"
#include "core/TypeName.h"

namespace vallowyn {

ServiceContainer& ServiceContainer::Application() {
    return Process::Get<ServiceContainer>();
}

void ServiceContainer::Add(const std::type_info& type, void* instance) {
    // emplace leaves an existing entry untouched, so the first registration survives the throw.
    if (!_instances.emplace(type, instance).second) throw std::logic_error("Instance is already registered");
}

void* ServiceContainer::Find(const std::type_info& type) const {
    const auto found = _instances.find(type);
    return found == _instances.end() ? nullptr : found->second;
}

void* ServiceContainer::At(const std::type_info& type) const {
    if (void* const instance = Find(type)) return instance;
    throw std::logic_error("No " + ShortTypeName(type) + " is registered.");
}

} // namespace vallowyn
