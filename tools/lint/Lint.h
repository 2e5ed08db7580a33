#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lint/Findings.h"

namespace vallowyn::lint {

// Reads a content folder through the game's own readers and checks it against the rules that the game relies on. The
// keys are the texts that code shows, which every playable context localizes.
Findings LintContent(const std::filesystem::path& contentFolder, const std::vector<std::string>& codeTextKeys = {});

// The text keys that the game's code names, as the build found them.
std::vector<std::string> CodeTextKeys();

} // namespace vallowyn::lint
