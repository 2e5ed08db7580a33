#include "drive/Playthrough.h"

#include <gmock/gmock.h>

#include "base/Log.h"
#include "base/math/Random.h"
#include "desktop/ContentFolder.h"

namespace vallowyn::drive {
namespace {

// The first roll of each of three starts of the whole game. The game seeds its ids from these rolls, so two starts
// that rolled alike would give a new object the id of one that an earlier start saved.
std::vector<std::uint64_t> RollsOfThreeStarts(std::optional<std::uint64_t> seed) {
    Playthrough game(FindContentFolder());
    game.UseGameWorld(std::nullopt);
    if (seed) game.Seed = seed;
    std::vector<std::uint64_t> rolls;
    for (int start = 0; start < 3; ++start) {
        game.Step();
        rolls.push_back(Random::Shared().NextBits());
        game.Quit();
    }
    return rolls;
}

TEST(Playthrough, EachStartRollsItsOwnNumbersAndASeedReplaysThem) {
    EchoLogToConsole(false);
    for (const std::optional<std::uint64_t> seed : {std::optional<std::uint64_t>(), std::optional<std::uint64_t>(3)}) {
        const std::vector<std::uint64_t> rolls = RollsOfThreeStarts(seed);
        EXPECT_NE(rolls[0], rolls[1]);
        EXPECT_NE(rolls[1], rolls[2]);
        EXPECT_NE(rolls[0], rolls[2]);
        EXPECT_EQ(RollsOfThreeStarts(seed), rolls);
    }
    EXPECT_NE(RollsOfThreeStarts(3), RollsOfThreeStarts(4));
}

} // namespace
} // namespace vallowyn::drive
