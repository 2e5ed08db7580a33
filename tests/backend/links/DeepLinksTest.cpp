/*
 * Follows a link from its text to the form it opens. The run's links turn the text into one active
 * link, a destination with parameters, and the service carries it out. An invitation that arrives
 * before the first context has loaded waits for that message, then opens the join form and is used
 * up.
 */
#include "backend/links/DeeplinkService.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/ui/ScreenMessages.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::IsEmpty;
using testing::SizeIs;
using Texts = std::vector<std::string>;

class DeepLinks : public BackendTest {
protected:
    DeepLinks() {
        LogIn();
        Service.emplace(Run().Links());
    }

    std::optional<DeeplinkService> Service;
};

TEST_F(DeepLinks, APathIsReadFromItsEnd) {
    using enum DynamicLinkDestination;
    // The last segment is the number of parameters, which are collected backwards before the
    // destination is read: for "JoinGroup/g1/Tree+Club/2" that gives Tree+Club, g1, then
    // JoinGroup. "now" counts as 0, and a lone "Install" is taken for the number, so no
    // destination remains. A negative count, or one larger than the path, gives an empty link.
    const std::tuple<std::string, DynamicLinkDestination, Texts> cases[] = {
        {"https://x.test/JoinGroup/g1/Tree+Club/2", JoinGroup, {"Tree+Club", "g1"}},
        {"/JoinGroup/0", JoinGroup, {}},
        {"Install/now", Install, {}},
        {"/Elsewhere/a/1", Empty, {"a"}},
        {"", Empty, {}},
        {"Install", Empty, {}},
        {"/Install/-1", Empty, {}},
        {"/JoinGroup/a/2147483647", Empty, {}}};
    for (const auto& [path, destination, parameters] : cases) {
        Run().Links().HandleDynamicLink(path);
        const ActiveDynamicLink& link = Run().Links().GetActiveDynamicLink();
        EXPECT_EQ(std::tie(link.Destination, link.Parameters), std::tie(destination, parameters)) << path;
    }
    EXPECT_EQ(Client.TelemetryEvents("DynamicLink").at(0)["Parameters"], "Tree+Club,g1");
}

TEST_F(DeepLinks, AnInvitationGivenAtLaunchOpensTheJoinFormOnceTheFirstSceneIsUp) {
    const std::string name = "Oak & Ash/100% + Élan";
    const std::string invitation = Run().Links().GetGroupInviteLink("group-1", name);
    // Decoded once, the name's "&" and "/" are still escaped, so its slash cannot split the path;
    // the form's state below has the name whole again.
    EXPECT_THAT(PercentDecode(invitation).value(), testing::HasSubstr("/JoinGroup/group-1/Oak+%2526+Ash%252f"));

    Client.Local.Links.Receive(invitation);
    RunFrames(5);
    EXPECT_THAT(Client.Forms.Stack, IsEmpty());

    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    RunFrames(5);
    EXPECT_EQ(Client.Scenes.Scene, GameScene::SocialLayer);
    ASSERT_THAT(Client.Forms.Stack, SizeIs(1));
    const auto state = std::any_cast<JoinCommunityState>(Client.Forms.Stack[0].second);
    EXPECT_EQ(std::tuple(state.CommunityId, state.CommunityName), std::tuple("group-1", name));
    EXPECT_FALSE(Service->HasActiveDynamicLink().Response);

    // The same link twice in a row is one delivery.
    Client.Local.Links.Receive(invitation);
    RunFrames(5);
    EXPECT_FALSE(Service->ExecuteActiveDynamicLink().Response);

    EXPECT_TRUE(Logged.Saw("Received a new link: JoinGroup"));
    for (const LogEntry& entry : Logged.Entries()) EXPECT_FALSE(ContainsText(entry.Text, "group-1")) << entry.Text;
}

TEST_F(DeepLinks, AnIncompleteInvitationIsDroppedAndAnInstallLinkStays) {
    // One parameter gives the group but no name, so the invitation fails and is removed.
    Run().Links().HandleDynamicLink("/JoinGroup/g1/1");
    EXPECT_TRUE(Service->ExecuteActiveDynamicLink().HasError());
    EXPECT_FALSE(Service->HasActiveDynamicLink().Response);

    Run().Links().HandleDynamicLink("/Install/0");
    EXPECT_TRUE(Service->ExecuteActiveDynamicLink().Response);
    // Unlike an invitation, an install link is still active after it has been carried out.
    EXPECT_TRUE(Service->HasActiveDynamicLink().Response);
}

} // namespace
} // namespace vallowyn
