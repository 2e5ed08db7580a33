/*
 * Plays a script in two passes: every line is parsed before the first one runs. Both passes keep a
 * note of the place they have reached, and an exception from either becomes a report that opens
 * with it. Games still running are quit within the same guarded stretch, so a failing last save
 * counts too.
 */
#include "drive/Scenario.h"

#include <memory>

#include <fmt/format.h>

#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"

namespace vallowyn::drive {
namespace {

std::string DescribeAndShoot(Playthrough& game, const std::filesystem::path& shot) {
    // Taken before the screenshot, so that the outline survives when that throws.
    const std::string outline = "On screen:\n" + DescribeScreen(game.GetEngine());
    try {
        game.SaveScreenshot(shot);
        return fmt::format("{}Screenshot: {}\n", outline, shot.string());
    } catch (const std::exception& failure) {
        return fmt::format("{}No screenshot: {}\n", outline, failure.what());
    }
}

} // namespace

std::optional<std::string> PlayScenario(const std::filesystem::path& file, const ScenarioOptions& options) {
    Company company(std::make_unique<Playthrough>(options.ContentPack));
    company.Driven().ShotsFolder = options.ShotsFolder;
    std::string place = file.string();
    const auto reach = [&](const ScriptLine& line) {
        // Set before parsing, so that a line that fails to parse is the one named.
        place = fmt::format("{}:{}: {}", line.File.string(), line.Number, line.Text);
        return ParseCall(line.Text);
    };

    try {
        // A slip in the last line should not cost the wait for all the others.
        const std::vector<ScriptLine> lines = ReadScript(file);
        for (const ScriptLine& line : lines) reach(line);

        for (const ScriptLine& line : lines) {
            const Call call = reach(line);
            // Asked anew for each line, since a line may switch the driven game.
            call.Target->Run(company.Driven(), call.Words);
        }

        place = file.string() + ": at the end";
        company.QuitAll();
        return std::nullopt;
    } catch (const std::exception& failure) {
        // A scenario a/b.txt gives b-failure.png, so equal stems share one file.
        const std::filesystem::path shot = options.FailuresFolder / (file.stem().string() + "-failure.png");
        Playthrough& game = company.Driven();
        return fmt::format("{}\n  {}\n{}", place, failure.what(), game.IsRunning() ? DescribeAndShoot(game, shot) : "");
    }
}

} // namespace vallowyn::drive
