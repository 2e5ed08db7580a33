#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vallowyn {

// The words that run one of the programs built beside the tests, its whole path last. A build for another processor
// runs them behind the emulator that runs the tests themselves, which it names in VALLOWYN_EMULATOR.
std::vector<std::string> BuiltProgram(std::string_view name);

} // namespace vallowyn
