/*
 * Starts DesktopWorld on a scratch profile and checks where it plays: on a server it runs itself,
 * with its data inside the profile, or on one whose address it is given. The world writes its
 * addresses into the shared GameConfig, so the tests read both. The services, including the one
 * that delivers links, are reached through Bundle.
 */
#include "desktop/DesktopWorld.h"

#include <fstream>

#include "core/config/GameConfig.h"
#include "desktop/SocketTest.h"
#include "sdk/DynamicLinks.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using testing::StartsWith;

class ADesktopWorld : public SocketTest {
protected:
    const ScratchFolder Home;
    // Computed from Home, which must therefore be declared first.
    const std::filesystem::path Kept = Home.Path() / "profile";
};

TEST_F(ADesktopWorld, PlaysOnAServerOfItsOwnThatKeepsItsDataInTheProfile) {
    std::string userId;
    {
        DesktopWorld world({.ProfileFolder = Kept, .Link = "https://play.vallowyn.invalid/JoinGroup/g1/Oaks/2"},
                           "content");
        EXPECT_THAT(world.ServerUrl(), StartsWith("http://127.0.0.1:"));
        EXPECT_EQ(GameConfig::Get().GetServerConnectionUrl(), world.ServerUrl() + "/game");
        EXPECT_EQ(GameConfig::Get().GetTovrelPlatformConnectionUrl(), world.ServerUrl() + "/tovrel");
        // The running world holds the profile, so it cannot be opened a second time. The
        // surrounding block has to end before another world can use the folder.
        EXPECT_THROW(Profile{Kept}, ProfileInUse);

        const Sdk sdk = world.Bundle();
        userId = Await(sdk.Backend.Auth().CreateUser("ann@test", "secret")).UserId;
        std::string link;
        // The link was given at construction, before anyone subscribed, and still reaches this
        // later subscriber.
        sdk.Links.OnLinkReceived(Owner, [&](const std::string& received) { link = received; });
        RunUntil([&] { return !link.empty(); });
        EXPECT_EQ(link, "https://play.vallowyn.invalid/JoinGroup/g1/Oaks/2");
    }
    EXPECT_TRUE(std::filesystem::exists(Kept / "server/server.db"));

    // The next launch finds the account where the first left it.
    DesktopWorld again({.ProfileFolder = Kept}, "content");
    EXPECT_EQ(Await(again.Bundle().Backend.Auth().SignIn("ann@test", "secret")).UserId, userId);
}

// The server starts on a thread of its own while the window opens; what stops it is told when the world is opened.
TEST_F(ADesktopWorld, SaysWhyItsServerCannotStartWhenOpened) {
    std::filesystem::create_directories(Kept);
    std::ofstream(Kept / "server") << "a file where the server's folder belongs";
    DesktopWorld world({.ProfileFolder = Kept}, "content");
    EXPECT_THROW(world.Open(), std::exception);
    // Reporting the failure once does not use it up: Bundle throws after Open already has.
    EXPECT_THROW(world.Bundle(), std::exception);
}

TEST_F(ADesktopWorld, PlaysOnTheServerItIsToldOfAndLeavesALinkOfElsewhereAlone) {
    DesktopWorld world({.ProfileFolder = Kept, .ServerUrl = "http://127.0.0.1:9/", .Link = "https://else.where/x"},
                       "content");
    world.Open();
    EXPECT_TRUE(Logged.Saw("not one of this game's"));
    // The slash at the end is dropped, so that appending "/game" does not double it.
    EXPECT_EQ(world.ServerUrl(), "http://127.0.0.1:9");
    // An address without a scheme is refused by the constructor, and the check below shows that
    // the configuration keeps the first world's address.
    EXPECT_THROW(DesktopWorld({.ProfileFolder = Home.Path() / "other", .ServerUrl = "127.0.0.1:9"}, "content"),
                 BadChoice);
    EXPECT_EQ(GameConfig::Get().GetServerConnectionUrl(), "http://127.0.0.1:9/game");
    // No server was started here, so none left a folder in the profile.
    EXPECT_FALSE(std::filesystem::exists(Kept / "server"));
}

} // namespace
} // namespace vallowyn
