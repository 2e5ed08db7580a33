#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vallowyn::drive {

// How the bot plays.
struct BotOptions {
    std::filesystem::path ContentPack;
    std::uint64_t Seed = 1;
    // The level at which the bot is done.
    int TargetLevel = 15;
    // Whether it also plays on until every zone is open and every animal collected.
    bool OpensEverything = true;
    // Whether it spends as a patient player does: animal levels, chests, the market's offers that tasks ask for,
    // and top pieces sold for acorns.
    bool Spends = false;
    // Plays on, once done, to the end of this day of the calendar at least (the first is day 1), with a line at the
    // end of each day; 0 stops as soon as it is done.
    int PlaysToDay = 0;
    // Prints every move, and the board and the tasks after each sitting.
    bool Verbose = false;
    // Where the player's save, as the server holds it at the end, is written, in the form that a scenario's
    // "start save" reads; nowhere if empty.
    std::filesystem::path SaveTo;
};

// Plays a new profile of the whole game to a level, as a patient player would: a few short sittings a day with time
// away between them, tapping spawners, merging, handing in tasks, tending the island and levelling up. It never
// grants itself anything and never watches an ad, and buys only when told to spend. It prints a line for each level
// reached and, at the end, the zones opened and the animals collected. Answers why it failed: stuck, or a warning or
// error in the log.
std::optional<std::string> PlayBot(const BotOptions& options);

} // namespace vallowyn::drive
