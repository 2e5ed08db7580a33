/*
 * Checks the harness that carries HTTP requests to a server in the same process. Requests go out
 * through PostJson and are answered as frames run, while injected faults change what the server
 * receives or what the caller gets back. HasAccount asks the server through a sign-in, so a test
 * can tell a request that was lost from a reply that was lost.
 */
#include "harness/InProcessHttp.h"

#include "sdk/local/PostJson.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

class InProcessTransport : public LoopTest {
protected:
    Task<HttpResponse> Ask(Scope& owner, const std::string& route, const std::string& name) {
        return PostJson(owner, Http, "https://anywhere/auth/" + route,
                        JsonObject{{"email", name + "@test"}, {"password", "secret"}});
    }

    bool HasAccount(const std::string& name) { return !Await(Ask(Owner, "signIn", name)).Failed(); }

    server::Server Server{RepeatableServerSettings()};
    InProcessHttp Http{Server};
};

TEST_F(InProcessTransport, EachFaultGivesItsReplyAndReachesTheServerOrNot) {
    const struct {
        HttpFaultKind Kind;
        bool ReachesServerAtOnce;
        int Status;
    } cases[] = {{HttpFaultKind::Refusal, false, 0},     {HttpFaultKind::SlowRequest, false, 200},
                 {HttpFaultKind::SlowReply, true, 200},  {HttpFaultKind::LostReply, true, 0},
                 {HttpFaultKind::EmptyBody, false, 200}, {HttpFaultKind::GatewayTimeout, false, 504}};
    for (const auto& [kind, reachesServerAtOnce, status] : cases) {
        const std::string name = std::to_string(static_cast<int>(kind));
        // The fault is tied to /auth/create, so the sign-in inside HasAccount passes it by and
        // shows whether the account exists while the create reply is still held back. With
        // LostReply the account is there, yet the caller ends up with status 0.
        Http.Inject({.Kind = kind, .Path = "/auth/create", .Seconds = 5});
        const auto reply = Ask(Owner, "create", name);
        EXPECT_EQ(HasAccount(name), reachesServerAtOnce) << name;
        EXPECT_TRUE(reply.IsPending()) << name;
        EXPECT_EQ(Await(reply).Status, status) << name;
    }
}

TEST_F(InProcessTransport, AFaultStrikesTheChosenRequestsOnly) {
    // Of the four creates the first is skipped, the next two are struck and the last goes through,
    // hence 200, 0, 0, 200. The sign-ins in between do not match the pattern and use up neither
    // count.
    Http.Inject({.Path = "/auth/c*", .Skip = 1, .Times = 2});
    std::vector<int> statuses;
    for (const char* name : {"a", "b", "c", "d"}) {
        statuses.push_back(Await(Ask(Owner, "create", name)).Status);
        EXPECT_TRUE(HasAccount("a"));
    }
    EXPECT_THAT(statuses, testing::ElementsAre(200, 0, 0, 200));
    EXPECT_FALSE(Http.HasFaultsLeft());
}

TEST_F(InProcessTransport, AnswersOnTheNextFrameUnlessTheOwnerHasEnded) {
    Scope leaving;
    const auto calledOff = Ask(leaving, "create", "a");
    const auto kept = Ask(Owner, "create", "b");
    // Ending the scope before a frame has run keeps the request itself from the server, not just
    // the reply from the caller.
    leaving.EndScope();
    EXPECT_TRUE(kept.IsPending());
    RunFrames();
    EXPECT_EQ(kept.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(calledOff.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(HasAccount("a"));
}

} // namespace
} // namespace vallowyn
