#pragma once

#include <filesystem>

#include "lint/Findings.h"

namespace vallowyn::lint {

// Reads a content folder through the game's own readers and checks it against the rules that the game relies on.
Findings LintContent(const std::filesystem::path& contentFolder);

} // namespace vallowyn::lint
