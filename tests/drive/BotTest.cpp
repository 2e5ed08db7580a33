#include "drive/Bot.h"

#include <gmock/gmock.h>

#include "base/Log.h"
#include "desktop/ContentFolder.h"

namespace vallowyn::drive {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

// Two playthroughs of one seed on the game's own pack, to the level at which the second spawner arrives.
TEST(Bot, TheSameSeedPlaysTheSameGame) {
    EchoLogToConsole(false);
    const BotOptions options{.ContentPack = FindContentFolder(), .Seed = 7, .TargetLevel = 4, .OpensEverything = false};
    const auto play = [&] {
        testing::internal::CaptureStdout();
        const std::optional<std::string> failure = PlayBot(options);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(failure, std::nullopt);
        return printed;
    };

    const std::string first = play();
    EXPECT_THAT(first, HasSubstr("first merge after"));
    // Each level says what it took and what the player holds of each currency of the island, by its name.
    EXPECT_THAT(first,
                ContainsRegex("level  4  after [0-9:]+ of play, on day 1 at [0-9:]+, [0-9]+ tasks since the last;"
                              "  Leaves [0-9]+  Acorns [0-9]+  Pawprints [0-9]+  Gems [0-9]+\n"));
    EXPECT_EQ(play(), first);
}

} // namespace
} // namespace vallowyn::drive
