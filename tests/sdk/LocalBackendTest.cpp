/*
 * Runs the local backend's sign-in and database clients against a real server object over the
 * in-process HTTP harness. Each test starts with one signed-in user, who owns the node at Home.
 * Tests act through the clients, or change the server's tree directly to play the part of somebody
 * else. What listeners hear is gathered as short text lines in one shared list, which News
 * empties, so each expectation covers only what came since the one before.
 */
#include "sdk/local/LocalBackend.h"

#include "harness/InProcessHttp.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LocalClients : public LoopTest {
protected:
    static server::Settings WithShortTokens() {
        server::Settings settings = RepeatableServerSettings();
        // One hour is short enough for the jumps of 7200 seconds in the tests below to outlast a
        // token, which forces a refresh.
        settings.TokenLifetime = std::chrono::hours(1);
        return settings;
    }

    template <class T>
    static std::optional<AuthErrorCode> ErrorOf(const Task<T>& task) {
        // Success gives nullopt. An exception of another type is not caught here and fails the
        // test, so a wrong kind of error cannot pass for an expected one.
        try {
            Await(task);
            return std::nullopt;
        } catch (const AuthException& failure) {
            return failure.Code;
        }
    }

    // Notes every event as a line of `Heard`.
    void Listen(Scope& owner, const std::string& path) {
        // The sign, key and JSON are joined without separators: a child "a" that is added with the
        // value 1 is noted as "+a1".
        const auto child = [this](const char* sign) {
            return
                [this, sign](const std::string& key, const std::string& json) { Heard.push_back(sign + key + json); };
        };
        Database.Listen(owner, path,
                        {.ValueChanged = [this](const RealtimeValue& node) { Heard.push_back(node.value_or("none")); },
                         .ChildAdded = child("+"),
                         .ChildChanged = child("~"),
                         .ChildRemoved = child("-")});
    }

    std::vector<std::string> News(double seconds = 0.2) {
        RunSeconds(seconds);
        // Taking the lines also empties the list, so a line that is not expected here cannot turn
        // up in a later check.
        return std::exchange(Heard, {});
    }

    // The order of these members matters: the transport needs the server, the backend needs the
    // transport, and creating the user needs all three. Destruction runs the other way round, so
    // the server outlives its clients.
    server::Server Server{WithShortTokens()};
    InProcessHttp Http{Server};
    LocalBackend Backend{Http, InProcessHttp::ServerUrl};
    IAuthClient& Auth = Backend.Auth();
    IRealtimeDatabase& Database = Backend.Database();
    // Creating the account also signs it in, so every test begins with a current user who may read
    // and write under Home.
    const std::string UserId = Await(Auth.CreateUser("ann@test", "secret")).UserId;
    const std::string Home = "/players/" + UserId;
    std::vector<std::string> Heard;
};

TEST_F(LocalClients, SignInNamesEachFailureAndKeepsTheUser) {
    EXPECT_EQ(ErrorOf(Auth.SignIn("bob@test", "secret")), AuthErrorCode::UserNotFound);
    EXPECT_EQ(ErrorOf(Auth.SignIn("ann@test", "guessed")), AuthErrorCode::WrongPassword);
    EXPECT_EQ(ErrorOf(Auth.SignIn("ann", "secret")), AuthErrorCode::InvalidEmail);
    EXPECT_EQ(ErrorOf(Auth.CreateUser("ann@test", "guessed")), AuthErrorCode::EmailAlreadyInUse);
    // A credential from an unknown provider gets the general Failure code, although its address
    // and password are right.
    EXPECT_EQ(ErrorOf(Auth.SignInWithCredential({"pigeon", "ann@test", "secret"})), AuthErrorCode::Failure);
    // No connection, a reply without a body and a gateway's error status all have to read as a
    // network failure, not as a wrong password or a missing user.
    for (const auto kind : {HttpFaultKind::Refusal, HttpFaultKind::EmptyBody, HttpFaultKind::GatewayTimeout}) {
        Http.Inject({.Kind = kind});
        EXPECT_EQ(ErrorOf(Auth.SignIn("ann@test", "secret")), AuthErrorCode::NetworkRequestFailed);
    }
    // None of the failed attempts above may sign out the user the fixture signed in.
    EXPECT_EQ(Auth.CurrentUser()->UserId, UserId);
    EXPECT_EQ(Await(Auth.SignInWithCredential({"password", "ann@test", "secret"})).UserId, UserId);
}

// The server makes an account that was guessed at wait a while, and the game's sign-in tries again later.
TEST_F(LocalClients, AnAccountGuessedAtIsWorthTryingAgainLater) {
    // The guesses spell the address with capitals and the real sign-in below does not, so the
    // server has to count both as one account.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(ErrorOf(Auth.SignIn("Ann@Test", "guessed")), AuthErrorCode::WrongPassword);
    // The right password is turned away too while the account waits, and as a network failure,
    // because WrongPassword would tell the player something untrue.
    EXPECT_EQ(ErrorOf(Auth.SignIn("ann@test", "secret")), AuthErrorCode::NetworkRequestFailed);
}

TEST_F(LocalClients, CreatingAnAccountCanBeRepeatedAfterALostReply) {
    Http.Inject({.Kind = HttpFaultKind::LostReply});
    EXPECT_EQ(ErrorOf(Auth.CreateUser("bob@test", "secret")), AuthErrorCode::NetworkRequestFailed);
    // The first request did make the account, so this one meets an existing address. The same
    // password lets it succeed, whereas a different password gives EmailAlreadyInUse, as the
    // sign-in test shows.
    EXPECT_EQ(Await(Auth.CreateUser("bob@test", "secret")).Email, "bob@test");
}

TEST_F(LocalClients, EveryTokenIsAnnouncedAndALateRefreshNeverUndoesASignIn) {
    int announced = 0;
    // A new listener is told of the token that already exists, which makes the first count. After
    // that only the forced refresh adds one, since GetIdToken(false) hands out the token at hand.
    Auth.OnIdTokenChanged(Owner, [&] { ++announced; });
    RunFrames();
    EXPECT_EQ(announced, 1);

    const std::string first = Await(Auth.GetIdToken(false));
    EXPECT_NE(Await(Auth.GetIdToken(true)), first);
    EXPECT_EQ(announced, 2);

    // The refresh for ann is answered a second late, and bob is signed in meanwhile. If the late
    // reply were applied blindly, ann would become the current user again.
    Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/auth/refresh", .Seconds = 1});
    const auto late = Auth.GetIdToken(true);
    Await(Auth.CreateUser("bob@test", "secret"));
    Await(late);
    EXPECT_EQ(Auth.CurrentUser()->Email, "bob@test");
}

TEST_F(LocalClients, ReadsQueriesAndRemovals) {
    Await(Database.Write(Home, R"({"b":{"at":5,"by":"x"},"a":{"at":7.5,"by":"x"},"c":{"at":1,"by":"y"}})"));
    const std::string a = R"({"a":{"at":7.5,"by":"x"}})";
    // Only "a" has an "at" of 6 or more: 7.5 against 5 and 1.
    EXPECT_EQ(Await(Database.Read(Home, {.OrderByChild = "at", .StartAt = 6})), a);
    // Without OrderByChild the bounds apply to the keys, so "b" and "c" lie beyond the end.
    EXPECT_EQ(Await(Database.Read(Home, {.EndAt = "a"})), a);
    // Both "a" and "b" have "x" here. Equal values are ordered by key, so the last one is "b".
    EXPECT_EQ(Await(Database.Read(Home, {.OrderByChild = "by", .EqualTo = "x", .LimitToLast = 1})),
              R"({"b":{"at":5,"by":"x"}})");
    EXPECT_EQ(Await(Database.Read(Home, {.OrderByChild = "by", .EqualTo = "z"})), std::nullopt);

    Await(Database.Write(Home, std::nullopt));
    EXPECT_EQ(Await(Database.Read(Home, {})), std::nullopt);
    // Keys made one right after the other must still sort in the order they were made.
    const std::string key = Database.NewChildKey();
    EXPECT_LT(key, Database.NewChildKey());
}

TEST_F(LocalClients, NoFailureIsTakenForSuccessOrHoldsUpTheNextWrite) {
    EXPECT_THROW(Await(Database.Read("players/somebody", {})), std::runtime_error);
    EXPECT_THROW(Await(Database.Write("maintenance", "1")), std::runtime_error);
    EXPECT_THROW(Await(Database.Write(Home, "{")), std::runtime_error);
    for (const auto kind : {HttpFaultKind::Refusal, HttpFaultKind::EmptyBody, HttpFaultKind::LostReply}) {
        // Two strikes, one for the write and one for the read that follows it.
        Http.Inject({.Kind = kind, .Times = 2});
        EXPECT_THROW(Await(Database.Write(Home, "1")), std::runtime_error);
        EXPECT_THROW(Await(Database.Read(Home, {})), std::runtime_error);
    }

    // Two hours pass on the wall clock, so the one-hour token has run out and the next write must
    // refresh it first.
    Loop().SkipWallTime(7200);
    Http.Inject({.Path = "/auth/refresh"});
    // This write meets the refused refresh and fails. The write behind it must still be sent with
    // a refresh of its own, rather than wait for ever or inherit the failure.
    const auto failing = Database.Write(Home, "2");
    Await(Database.Write(Home, "3"));
    EXPECT_THROW(failing.Result(), AuthException);
    EXPECT_EQ(Server.ReadTree(Home), "3");
}

TEST_F(LocalClients, WritesKeepTheirOrderAndNobodySeesAnOlderValue) {
    Listen(Owner, Home);
    EXPECT_THAT(News(), ElementsAre("none"));

    Server.WriteTree(Home, "0");
    // The first write reaches the server two seconds late. The second must wait for it, or "1"
    // would arrive last and overwrite "2".
    Http.Inject({.Kind = HttpFaultKind::SlowRequest, .Path = "/db/write", .Seconds = 2});
    Database.Write(Home, "1").Detach();
    Database.Write(Home, "2").Detach();
    EXPECT_EQ(Await(Database.Read(Home, {})), "2");
    // The listener hears neither the server's "0" nor the passing "1", since both are older than
    // what this client has already written.
    EXPECT_THAT(News(), ElementsAre("2"));
}

TEST_F(LocalClients, TransactionsThatCrossEachOtherBothCount) {
    // Both transactions are started while the node is empty. If each stored the result of its
    // first reading, the count would end at 1; the one that comes second has to be worked out
    // again from the other's result.
    const auto addOne = [](const RealtimeValue& count) { return std::to_string(std::stoi(count.value_or("0")) + 1); };
    const auto first = Database.RunTransaction(Home, addOne);
    Await(Database.RunTransaction(Home, addOne));
    Await(first);
    EXPECT_EQ(Server.ReadTree(Home), "2");
}

TEST_F(LocalClients, AListenerReplaysWhatExistsAndThenHearsEachChange) {
    Server.WriteTree(Home, R"({"b": 2, "a": 1})");
    Scope first;
    Listen(first, Home);
    // Nothing is delivered inside the call to Listen, so a caller can finish its own setup first.
    EXPECT_THAT(Heard, IsEmpty());
    // Children come in key order, whatever order they were written in, and the whole value follows
    // after them.
    EXPECT_THAT(News(), ElementsAre("+a1", "+b2", R"({"a":1,"b":2})"));

    Server.WriteTree(Home, R"({"b": 3, "c": 4})");
    EXPECT_THAT(News(), ElementsAre("-a1", "~b3", "+c4", R"({"b":3,"c":4})"));

    Listen(Owner, Home);
    // Only the new listener gets the replay. The first one is still listening and would double
    // these lines if it were told again.
    EXPECT_THAT(News(), ElementsAre("+b3", "+c4", R"({"b":3,"c":4})"));

    first.EndScope();
    Server.WriteTree(Home, "null");
    // Each line appears once because the first listener's scope has ended; with both still
    // listening there would be two of each.
    EXPECT_THAT(News(), ElementsAre("-b3", "-c4", "none"));
}

TEST_F(LocalClients, ListenersThatFailStopOrAreRefusedLeaveTheOthersAlone) {
    Server.WriteTree(Home, R"({"a": 1, "b": 2})");
    Scope leaving;
    int calls = 0;
    // While it is being told of "a", the callback ends its own scope, adds another listener and
    // throws. It must not be called again for "b", and the loop over listeners has to survive the
    // change to their list.
    Database.Listen(leaving, Home, {.ChildAdded = [&](const auto&, const auto&) {
                        ++calls;
                        leaving.EndScope();
                        Listen(Owner, Home + "/b");
                        throw std::runtime_error("Out of acorns");
                    }});
    // The first two paths yield nothing and the third is in order, so "1" comes from this list and
    // "2" from the listener added inside the callback.
    for (const std::string& path : {std::string("inboxes/somebody"), Home + "/\n", Home + "/a"}) Listen(Owner, path);
    EXPECT_THAT(News(), ElementsAre("1", "2"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged.Saw("Out of acorns"));
}

TEST_F(LocalClients, QuietListenersSendNothingAndCatchUpAfterAnOutageOrAnExpiredToken) {
    Listen(Owner, Home);
    // This listener is refused. It is here so that the count below also shows that a refusal is
    // not asked about over and over.
    Listen(Owner, "inboxes/somebody");
    News();
    const int before = Http.Count("*");
    Server.WriteTree("elsewhere", "1");
    RunSeconds(7200, 1);
    // The token expired during these two hours, yet it is not renewed until there is something to
    // fetch.
    EXPECT_EQ(Http.Count("*"), before);

    Server.WriteTree(Home, "1");
    EXPECT_THAT(News(), ElementsAre("1"));
    EXPECT_EQ(Http.Count("/auth/refresh"), 1);

    Http.SetOffline(true);
    Server.WriteTree(Home, "2");
    EXPECT_THAT(News(60), IsEmpty());
    // A minute offline may cost only a few requests: the bound of 15 also covers those sent for
    // the change and the token refresh above, so retries must be spaced out.
    EXPECT_LT(Http.Count("*"), before + 15);
    Http.SetOffline(false);
    // Seventeen seconds have to be enough for the next retry to come round after the connection
    // returns.
    EXPECT_THAT(News(17), ElementsAre("2"));
}

} // namespace
} // namespace vallowyn
