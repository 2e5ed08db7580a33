#pragma once

#include <string>
#include <typeinfo>

namespace vallowyn {

// The name of a type as it is written in the code, without its namespace.
std::string ShortTypeName(const std::type_info& type);

} // namespace vallowyn
