#pragma once

#include <filesystem>

namespace vallowyn {

// The content pack that comes with the running program, in its source tree or where it is installed, so that the
// working directory does not matter. Throws when there is none.
std::filesystem::path FindContentFolder();

} // namespace vallowyn
