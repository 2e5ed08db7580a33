/*
 * Turns a type's mangled name into a readable one for messages.
 */
#include "core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "base/text/Strings.h"

namespace vallowyn {

std::string ShortTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, so the buffer needs free rather than delete; on failure
    // it is null and the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = readable ? readable.get() : type.name();
    return ReplaceAll(ReplaceAll(name, "vallowyn::", ""), "(anonymous namespace)::", "");
}

} // namespace vallowyn
