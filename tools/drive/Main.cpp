/*
 * Reads the command line and runs one of three kinds of play: the monkey, the bot or a list of
 * scenarios, in that order of precedence. Each hands back an optional failure text, which is
 * printed and turned into the exit status. An exception that escapes a run goes to the error
 * stream and also ends in failure.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "base/Log.h"
#include "desktop/ContentFolder.h"
#include "drive/Bot.h"
#include "drive/Commands.h"
#include "drive/Monkey.h"
#include "drive/Scenario.h"

using namespace vallowyn;
using namespace vallowyn::drive;

namespace {

std::string CommandHelp() {
    std::string help = "A scenario has one command to a line:\n";
    // Built from the commands' own table, so a new command shows up by itself. Name and parameters
    // are joined first, so that the padding to 28 columns covers both.
    for (const Command& command : AllCommands())
        help += fmt::format("  {:<28}{}\n", fmt::format("{} {}", command.Name, command.Parameters), command.Help);
    // Fixed text, unlike the list above: a new form of target has to be described here by hand.
    return help +
           "\nA TARGET is an object's name; Form/Button is a Button anywhere inside Form; Row[2] is the third\n"
           "Row; \"text:Level up\" is a label that holds those words; @X,Y is a point, in canvas units from the\n"
           "bottom left.";
}

// A failed scenario does not stop the ones after it, but one failure is enough to fail the whole
// run.
int PlayAll(const std::vector<std::string>& files, const ScenarioOptions& options) {
    int status = EXIT_SUCCESS;
    for (const std::string& file : files) {
        const std::optional<std::string> report = PlayScenario(file, options);
        fmt::print("{}", report ? "FAILED " + *report : "passed " + file + "\n");
        if (report) status = EXIT_FAILURE;
    }
    return status;
}

int RunBot(const BotOptions& options) {
    const std::optional<std::string> failure = PlayBot(options);
    if (!failure) return EXIT_SUCCESS;
    fmt::print("FAILED {}\n", *failure);
    return EXIT_FAILURE;
}

int RunMonkey(const MonkeyOptions& options) {
    const MonkeyRun run = PlayMonkey(options);
    if (!run.Failure) {
        fmt::print("passed monkey seed {}: {} steps{}\n", options.Seed, run.Steps.size(),
                   options.Faults ? " with faults" : "");
        return EXIT_SUCCESS;
    }
    // No line end is added, since the monkey's report ends each of its lines itself.
    fmt::print("FAILED {}", *run.Failure);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string shots;
    bool showsLog = false;
    bool playsBot = false;
    // The options are written straight into this struct, so whatever the command line leaves out
    // keeps the struct's default.
    BotOptions bot;
    // Its presence alone chooses the monkey, so 0 is a seed like any other.
    std::optional<std::uint64_t> monkeySeed;
    MonkeyOptions monkey;
    std::string monkeySave = "seed";

    CLI::App commandLine("Plays scenarios on the real game, with a stepped clock and no window.");
    commandLine.add_option("scenarios", files, "The scripts to play, each on a fresh game");
    commandLine.add_flag("--bot", playsBot,
                         "Plays a new profile to a level, tending board and island in short sittings over days");
    // For the bot only; the monkey's seed is the value of its own option.
    commandLine.add_option("--seed", bot.Seed, "The bot's seed: the same seed plays the same game");
    commandLine.add_option("--level", bot.TargetLevel,
                           "The bot's goal; below the default it stops there, without opening the whole island");
    commandLine.add_flag("--verbose", bot.Verbose, "The bot prints every move, the monkey every step");
    commandLine.add_flag("--spends", bot.Spends,
                         "The bot buys what a patient player buys once it can afford it, and says what it spent");
    commandLine.add_option(
        "--days", bot.PlaysToDay,
        "The bot plays on, once done, to the end of this day at least, with a line at the end of each day");
    commandLine.add_option("--save-to", bot.SaveTo,
                           "Where the bot writes the save that it reached, for \"start save\"");
    commandLine.add_option("--monkey", monkeySeed,
                           "Plays at random from this seed: taps, drags, types, minimises, waits and restarts");
    commandLine.add_option("--steps", monkey.Steps, "How many steps the monkey takes");
    commandLine.add_flag("--faults", monkey.Faults, "The monkey's server also refuses, delays and drops replies");
    commandLine.add_option("--start", monkeySave, "The monkey's first save: new, late, or seed (by the seed's parity)")
        ->check(CLI::IsMember({"new", "late", "seed"}));
    commandLine.add_option("--shots", shots, "Where screenshots go; without it, only a failure takes one");
    commandLine.add_flag("--log", showsLog, "Print the game's log");
    commandLine.footer(CommandHelp());
    // On a mistake in the arguments or a call for help, this macro prints and returns from main
    // itself, so nothing below runs.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        // Comes before any game is made, so that the choice holds from its first log line.
        EchoLogToConsole(showsLog);
        if (monkeySeed) {
            monkey.ContentPack = FindContentFolder();
            monkey.Seed = *monkeySeed;
            monkey.Verbose = bot.Verbose;
            // The check on the option lets only three words through, so the last case is "seed".
            // There the monkey starts late on an even seed: 8 loads the late save, 7 starts new.
            monkey.Save = monkeySave == "new"    ? MonkeySave::New
                          : monkeySave == "late" ? MonkeySave::LateGame
                                                 : MonkeySave::BySeed;
            // The monkey takes a picture only when it fails, so the folder for shots serves as its
            // folder for failures.
            monkey.FailuresFolder = shots.empty() ? std::filesystem::temp_directory_path() / "vallowyn-drive"
                                                  : std::filesystem::path(shots);
            return RunMonkey(monkey);
        }
        if (playsBot) {
            bot.ContentPack = FindContentFolder();
            // Compared with a fresh struct's default: without a level given the two are equal, and
            // the bot opens everything.
            bot.OpensEverything = bot.TargetLevel >= BotOptions{}.TargetLevel;
            return RunBot(bot);
        }
        // Reached only when neither the monkey nor the bot was asked for, as those need no files.
        if (files.empty()) throw std::invalid_argument("Name the scenarios to play, or --bot.");
        ScenarioOptions options{FindContentFolder(), {}, std::filesystem::temp_directory_path() / "vallowyn-drive"};
        // One folder then takes both kinds of picture. Otherwise the folder for shots stays empty
        // and failures go to the temporary one.
        if (!shots.empty()) options.ShotsFolder = options.FailuresFolder = shots;
        return PlayAll(files, options);
    } catch (const std::exception& failure) {
        // The failures that a run reports go to standard output; this is for what kept it from
        // reporting.
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
