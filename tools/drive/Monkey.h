#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vallowyn::drive {

// Where a monkey's game begins.
enum class MonkeySave {
    New,      // a fresh profile
    LateGame, // a player well into the game: the save that the bot left at its level, kept in the tests' fixtures
    BySeed    // odd seeds the first, even seeds the second
};

// How the monkey plays.
struct MonkeyOptions {
    std::filesystem::path ContentPack;
    std::uint64_t Seed = 1;
    int Steps = 1000;
    MonkeySave Save = MonkeySave::BySeed;
    // The server also refuses, delays and drops a share of the replies.
    bool Faults = false;
    // Prints every step as it is taken, so that a crash still says where it was.
    bool Verbose = false;
    // Where the screenshot of a failure goes.
    std::filesystem::path FailuresFolder;
};

// What a monkey did: a line for each step, and why it failed, if it did.
struct MonkeyRun {
    std::vector<std::string> Steps;
    std::optional<std::string> Failure;
};

// Plays the whole game at random, from the seed's own numbers: taps what can be pressed, and now and then anywhere,
// drags pieces onto each other and anywhere, types into text fields, minimises, lets time pass and restarts. It fails
// on an error in the log that the faults do not explain, on a UI queue or a screen that takes no press for two minutes
// of play, and on a save that does not load after a restart or loads less than the server had acknowledged. The same
// options play the same steps.
MonkeyRun PlayMonkey(const MonkeyOptions& options);

// The save that a late-game monkey starts from.
std::filesystem::path LateGameSave(const std::filesystem::path& contentPack);

} // namespace vallowyn::drive
