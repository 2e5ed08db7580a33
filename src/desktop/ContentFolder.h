#pragma once

#include <filesystem>

namespace vallowyn {

// The content pack that lies beside the running program or in the nearest folder above it, so that the working
// directory does not matter. Throws when there is none.
std::filesystem::path FindContentFolder();

} // namespace vallowyn
