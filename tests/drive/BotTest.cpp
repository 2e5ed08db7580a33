#include "drive/Bot.h"

#include <gmock/gmock.h>

#include "base/Log.h"
#include "desktop/ContentFolder.h"

namespace vallowyn::drive {
namespace {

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
    EXPECT_THAT(first, HasSubstr("level  4  after"));
    EXPECT_EQ(play(), first);
}

} // namespace
} // namespace vallowyn::drive
