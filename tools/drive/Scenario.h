#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vallowyn::drive {

struct ScenarioOptions {
    std::filesystem::path ContentPack;
    std::optional<std::filesystem::path> ShotsFolder;
    // Where the screenshot of a failure goes.
    std::filesystem::path FailuresFolder;
};

// Plays a scenario on a game of its own. Returns nothing when it passes, and otherwise a report: the line that failed
// and why, what is on screen, and where a screenshot of that is.
std::optional<std::string> PlayScenario(const std::filesystem::path& file, const ScenarioOptions& options);

} // namespace vallowyn::drive
