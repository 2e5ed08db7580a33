/*
 * Tests sign-in, saves and the game's other routes by handing requests straight to a server in the
 * same process. The suites Accounts, Saves and GameRoutes are one fixture under three names, so
 * each of their tests begins with a new server, Ann and Bob signed up and the clock at the same
 * moment. Time passes there by Pass alone, while SlowAccounts has a server of its own and measures
 * against real time. Where a test looks into the stored data, it ends the server first so that the
 * database is closed.
 */
#include <atomic>
#include <fstream>
#include <thread>

#include "server/ServerFixture.h"
#include "server/support/Database.h"
#include "server/support/Secrets.h"

namespace vallowyn::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

using Accounts = ServerFixture;
using Saves = ServerFixture;
using GameRoutes = ServerFixture;

TEST_F(Accounts, SignInFindsTheSameUserAndNamesEachFailure) {
    // Gives back the whole reply, since a refusal is a bare word rather than JSON.
    const auto ask = [&](const char* route, const char* email, const char* password) {
        return Send({}, "POST", std::string("/auth/") + route, {{"email", email}, {"password", password}});
    };
    EXPECT_EQ(Parsed(ask("signIn", "ann@test", "secret"))["userId"], Ann.Id);
    EXPECT_NE(Ann.Id, Bob.Id);
    EXPECT_EQ(ask("signIn", "ann@test", "Secret").Body, "WrongPassword");
    EXPECT_EQ(ask("signIn", "cat@test", "secret").Body, "UserNotFound");
    EXPECT_EQ(ask("create", "ann@test", "another").Body, "EmailAlreadyInUse");
    EXPECT_EQ(ask("create", "cat@", "secret").Body, "InvalidEmail");
    EXPECT_EQ(ask("create", "cat@test", "").Body, "WeakPassword");

    // The case of an address does not matter, neither for finding an account nor for refusing a
    // second one; the case of a password does, as `Secret` showed above.
    EXPECT_EQ(Parsed(ask("signIn", "ANN@Test", "secret"))["userId"], Ann.Id);
    EXPECT_EQ(ask("create", "Ann@TEST", "another").Body, "EmailAlreadyInUse");
}

// Accounts made before addresses were matched whatever their case are kept under the address as it was typed.
TEST_F(Accounts, AddressesDifferingInCaseAloneNeitherMergeNorLockAnAccountOut) {
    const ScratchFolder folder;
    Start(folder.Path);
    const Account cat = SignUp("cat");
    const Account older = SignUp("older-cat");
    const Account eve = SignUp("eve");
    // The database is changed behind the server's back, so the server is ended first; the block
    // below closes the database again before the next Start.
    Local.reset();
    {
        Database stored(folder.Path);
        // An address is stored as its digest, so putting in the digest of the mixed spelling turns
        // a new account into one of the older kind. Two accounts now share an address but for its
        // case, and Eve's has no such twin.
        stored.Run("UPDATE accounts SET email = ? WHERE user = ?", {Digest("Cat@test"), older.Id});
        stored.Run("UPDATE accounts SET email = ? WHERE user = ?", {Digest("Eve@Test"), eve.Id});
    }
    Start(folder.Path);

    // Gives either the user's id or the word of the refusal, so that one table can hold both
    // outcomes.
    const auto signIn = [&](const char* email) {
        const Response reply = Send({}, "POST", "/auth/signIn", {{"email", email}, {"password", "secret"}});
        return reply.Status == 200 ? Json::parse(reply.Body)["userId"] : Json(reply.Body);
    };
    // The order matters. `Cat@test` finds the older account by its exact spelling, while
    // `CAT@TEST` matches none exactly and goes to the one in small letters. Eve is not found as
    // `eve@test` until she has signed in once as `Eve@Test`; from then on any case finds her. The
    // older cat comes up twice, because its first sign-in must not take over the address that the
    // other cat holds.
    const std::pair<const char*, Json> cases[] = {
        {"Cat@test", older.Id},       {"cat@test", cat.Id}, {"CAT@TEST", cat.Id}, {"Cat@test", older.Id},
        {"eve@test", "UserNotFound"}, {"Eve@Test", eve.Id}, {"EVE@test", eve.Id},
    };
    for (const auto& [email, user] : cases) EXPECT_EQ(signIn(email), user) << email;
}

TEST_F(Accounts, RepeatedWrongPasswordsMakeTheAccountWaitLongerEachTime) {
    const auto signIn = [&](const char* email, const char* password) {
        return Send({}, "POST", "/auth/signIn", {{"email", email}, {"password", password}}).Body;
    };
    // The guesses use another spelling than the sign-ins that follow, so the failures must be
    // counted for the account and not for the address as typed.
    for (int attempt = 0; attempt < 5; ++attempt) EXPECT_EQ(signIn("ANN@test", "guess"), "WrongPassword");
    // The right password is refused too while the account waits; otherwise the reply would tell
    // whether a guess was right.
    EXPECT_EQ(signIn("ann@test", "secret"), "TooManyAttempts");
    EXPECT_EQ(Send({}, "POST", "/auth/signIn", {{"email", "ann@test"}, {"password", "secret"}}).Status, 429);
    // The wait belongs to one account, so Bob can still sign in.
    EXPECT_EQ(Parsed(Send({}, "POST", "/auth/signIn", {{"email", "bob@test"}, {"password", "secret"}}))["userId"],
              Bob.Id);

    // One second after the fifth failure a guess is looked at again, though two sign-ins were
    // refused in between: refusals do not prolong the wait. This sixth failure does, as one second
    // is no longer enough and two are.
    Pass(1s);
    EXPECT_EQ(signIn("ann@test", "guess"), "WrongPassword");
    Pass(1s);
    EXPECT_EQ(signIn("ann@test", "secret"), "TooManyAttempts");
    Pass(1s);
    EXPECT_THAT(signIn("ann@test", "secret"), HasSubstr(Ann.Id));

    // A right password ends the streak.
    for (int attempt = 0; attempt < 5; ++attempt) EXPECT_EQ(signIn("ann@test", "guess"), "WrongPassword");
}

TEST(SlowAccounts, HashAPasswordWithoutHoldingUpOtherRequests) {
    // So many rounds make one hash take far longer than the pause and the ten requests below
    // together.
    Server server({.HashingRounds = 2'000'000});
    const auto ask = [&](const char* route) {
        return server.Handle({"POST", route, {}, R"({"email": "ann@test", "password": "secret"})"});
    };
    // The account has to be created before the second round can sign in to it.
    for (const char* route : {"/auth/create", "/auth/signIn"}) {
        std::atomic<bool> isDone = false;
        std::thread hashing([&] {
            EXPECT_EQ(ask(route).Status, 200);
            isDone = true;
        });
        // Gives the thread time to get into the hashing before the other requests are sent.
        std::this_thread::sleep_for(50ms);
        for (int request = 0; request < 10; ++request)
            EXPECT_EQ(server.Handle({"GET", "/game/health/time"}).Status, 200);
        // Were the requests held up until the hash was done, this would already be true. It is an
        // EXPECT because an ASSERT would leave before the join, and destroying a running thread
        // ends the program.
        EXPECT_FALSE(isDone) << route;
        hashing.join();
    }
}

TEST_F(Accounts, ATokenExpiresAndARefreshGivesAnother) {
    // SignUp keeps no refresh token, so Ann signs in once more to get one.
    const Json session = Parsed(Send({}, "POST", "/auth/signIn", {{"email", "ann@test"}, {"password", "secret"}}));
    // Neither token does the work of the other: a refresh token opens no route, and an ordinary
    // token gives no new one.
    EXPECT_EQ(Send({"", session["refreshToken"]}, "GET", "/game/player/Core").Status, 401);
    EXPECT_EQ(Send({}, "POST", "/auth/refresh", {{"refreshToken", Ann.Token}}).Body, "InvalidRefreshToken");

    // Exactly the lifetime that the fixture sets, so a token is already refused at the very moment
    // it runs out. The refresh token still works then.
    Pass(std::chrono::days(100));
    const Response expired = Send(Ann, "GET", "/game/player/Core");
    EXPECT_EQ(expired.Status, 401);
    EXPECT_EQ(expired.Body, "InvalidAuth");

    const Json renewed = Parsed(Send({}, "POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}));
    EXPECT_EQ(renewed["userId"], Ann.Id);
    EXPECT_EQ(Send({"", renewed["idToken"]}, "GET", "/game/player/Core").Status, 200);
}

TEST_F(Accounts, NoSecretReachesTheDisk) {
    const ScratchFolder folder;
    Start(folder.Path);
    const Account player = SignUp("device-identifier");
    // Ends the server, so that what it stored is in the file before the file is read.
    Local.reset();

    std::ifstream file(folder.Path / "server.db");
    const std::string stored{std::istreambuf_iterator<char>(file), {}};
    // Shows that the file was read and holds the account; without this, the checks below would
    // pass on an empty file as well.
    EXPECT_THAT(stored, HasSubstr(player.Id));
    for (const std::string& secret : {player.Token, std::string("device-identifier"), std::string("secret")})
        EXPECT_THAT(stored, Not(HasSubstr(secret)));
}

TEST_F(Saves, AreNullOnlyForAWhollyNewPlayer) {
    EXPECT_EQ(Get(Ann, "player/Core"), nullptr);
    Post(Ann, "player", {{"Core/merge", "board"}});
    // One save in any context makes the player known: another context then gives an empty Shared
    // section instead of null.
    EXPECT_EQ(Get(Ann, "player/Event")["data"], R"({"Shared": {}})"_json);

    Pass(5s);
    Post(Ann, "player", {{"Shared/resources", "coins"}, {"Core/tasks", "it's \"é\""}});
    EXPECT_EQ(Get(Ann, "player/Event")["data"], R"({"Shared": {"resources": "coins"}})"_json);
    // The first save sets createdAt and the latest one savedAt, five seconds apart. Asking for
    // Core brings Shared along, and quotes and accents come back as they were sent.
    EXPECT_EQ(Get(Ann, "player/Core"), R"({"createdAt": 1800000000, "savedAt": 1800000005, "data": {
        "Shared": {"resources": "coins"}, "Core": {"merge": "board", "tasks": "it's \"é\""}}})"_json);
    EXPECT_EQ(Get(Bob, "player/Core"), nullptr);
}

TEST_F(Saves, CountTheTimeAwayPerContext) {
    Post(Ann, "player", {{"Core/merge", "1"}});
    Pass(90s);
    // Saves Event but not Core, so 10 seconds later Event counts 10 and Core 90 + 10 = 100. A
    // context never saved counts 0.
    Post(Ann, "player", {{"Event/merge", "1"}, {"Shared/vip", "1"}});
    Pass(10s);
    EXPECT_EQ(Get(Ann, "player/savedTimeOffset/Core"), 100);
    EXPECT_EQ(Get(Ann, "player/savedTimeOffset/Event"), 10);
    EXPECT_EQ(Get(Ann, "player/savedTimeOffset/Unvisited"), 0);
    EXPECT_EQ(Get(Ann, "player/saveTime/Core"), 1'800'000'000);

    // The clock now stands 3500 seconds before Core's save; the time away stays at 0 instead of
    // turning negative.
    Pass(-1h);
    EXPECT_EQ(Get(Ann, "player/savedTimeOffset/Core"), 0);
}

TEST_F(Saves, AreClearedOnlyAsFarAsAsked) {
    // Both players hold the same keys, so clearing Ann's would show if it reached Bob's.
    for (const Account& player : {Ann, Bob})
        Post(player, "player", {{"Core/a", "1"}, {"Spring Fair/a", "2"}, {"Shared/a", "3"}});
    // An empty name must not be taken for the route without a name, which clears everything; nor
    // can Shared be cleared by itself.
    EXPECT_EQ(Send(Ann, "GET", "/game/player/clear/").Status, 422);
    EXPECT_EQ(Send(Ann, "GET", "/game/player/clear/Shared").Status, 422);
    // The %20 has to be decoded to match the context's name as it was saved.
    Get(Ann, "player/clear/Spring%20Fair");
    EXPECT_EQ(Json(Local->ReadSave(Ann.Id)), R"({"Core/a": "1", "Shared/a": "3"})"_json);

    // Takes Shared along as well, after which Ann counts as wholly new.
    Get(Ann, "player/clear");
    EXPECT_EQ(Get(Ann, "player/Core"), nullptr);
    EXPECT_EQ(Local->ReadSave(Bob.Id).size(), 3U);
}

TEST_F(GameRoutes, HardMaintenanceShutsOutAllButTheAllowed) {
    EXPECT_EQ(Parsed(Read(Ann, "maintenance"))["value"], R"({"Status": "Active"})"_json);
    EXPECT_EQ(Parsed(Read(Ann, "clientVersions"))["value"], R"({"Active": ["*"]})"_json);

    Local->SetMaintenance(Maintenance::Hard, {Bob.Id});
    // The refusal comes with status 200 and an error code in the envelope, so it is read with
    // Parsed; Post would note a failure.
    EXPECT_EQ(Parsed(Send(Ann, "POST", "/game/player", {{"Core/a", "1"}}))["ErrorCode"], "HardMaintenance");
    EXPECT_TRUE(Local->ReadSave(Ann.Id).empty());
    // This route still answers a player who is shut out, so that the client can learn why.
    EXPECT_EQ(Get(Ann, "maintenance")["Status"], "HardMaintenance");
    Post(Bob, "player", {{"Core/a", "1"}});

    Local->SetMaintenance(Maintenance::Off);
    Post(Ann, "player", {{"Core/a", "1"}});
}

TEST_F(GameRoutes, AnInterruptionReachesOnePlayerOnce) {
    // The interruption waits for Ann's next request: Bob's passes by without using it up, hers is
    // answered with the reason, and the one after that works as usual.
    Local->InterruptPlayer(Ann.Id, "AdminReset:StaticData");
    Get(Bob, "player/Core");
    EXPECT_EQ(Parsed(Send(Ann, "GET", "/game/player/Core")),
              R"({"ResponseCode": "Error", "ErrorCode": "AdminReset:StaticData"})"_json);
    Get(Ann, "player/Core");
}

TEST_F(GameRoutes, TellTheTimeAndCountAcrossPlayers) {
    // The time is told without an account, in seconds.
    EXPECT_EQ(Get({}, "health/time")["time"], 1'800'000'000);
    EXPECT_EQ(Put(Ann, "clientMetrics/bq_purchase/4"), true);
    Put(Ann, "taskChain/chain/C/task/T/complete");
    // Ann has completed the task before Bob, so he finds 1 and makes it 2. A task that nobody
    // completed counts 0 rather than giving an error.
    EXPECT_EQ(Put(Bob, "taskChain/chain/C/task/T/complete"), R"({"previous": 1, "total": 2})"_json);
    EXPECT_EQ(Get(Ann, "taskChain/chain/C/task/T")["total"], 2);
    EXPECT_EQ(Get(Ann, "taskChain/chain/C/task/U")["total"], 0);
}

TEST_F(GameRoutes, BadRequestsGetAnErrorAndChangeNothing) {
    Pack->SetSheet("Shared", "DebugAccessDefinition", R"([{"player_id": ")" + Ann.Id + R"(", "has_access": true}])");
    // Ann gets a group and a save first, so that a request wrongly let through would have
    // something to change.
    Join(Ann, "g", "OriginalFounder");
    Post(Ann, "player", {{"Core/a", "old"}});
    const Json treeBefore = Node("");
    // A write that breaks off before its value; the cases below add the value and the closing
    // brace.
    const std::string write = R"({"path": "players/)" + Ann.Id + R"(", "value": )";

    // Some bodies are no JSON and others have one bad part beside a good one, as with Core/b,
    // where the good part must not be saved either. The 20 nested lists are well formed and
    // refused for their depth. The 500'000 brackets get 422 and so lie within the general limit on
    // size; the 413 for 70'000 letters comes from a smaller limit on that route.
    const struct {
        const char* Method;
        std::string Path;
        std::string Body;
        int Status;
    } cases[] = {
        {"POST", "/game/player", R"({"Core/a": "new")", 422},
        {"POST", "/game/player", R"(["Core/a"])", 422},
        {"POST", "/game/player", R"({"Core/a": "new", "Core/b": 5})", 422},
        {"POST", "/game/player", R"({"Core/a": "new", "nameless": ""})", 422},
        {"POST", "/game/player", "{\"Core/a\": \"\xff\"}", 422},
        {"POST", "/game/player", R"({"Core/a": ")" + std::string(MaxBodyBytes, 'x') + "\"}", 413},
        {"POST", "/game/player", std::string(500'000, '['), 422},
        {"POST", "/game/activity", R"({"Content": ")" + std::string(70'000, 'x') + "\"}", 413},
        {"POST", "/game/activity", R"({"Category": "Gossip"})", 422},
        {"POST", "/game/trade", R"({"Items": {"MO_1:1,RR:G:Resource:R_HardCurrency": 1}})", 422},
        {"POST", "/game/trade", R"({"Items": {"MO_1": 1e300}})", 422},
        {"POST", "/game/inbox", R"({"Title": 7})", 422},
        {"POST", "/game/tovrel", R"({"quantity": -1})", 422},
        {"POST", "/game/leaderboards/update", R"({"leaderboardId": "b", "amount": "lots"})", 422},
        {"PUT", "/game/lte/contribution", R"({"amount": -5, "context": "E"})", 422},
        {"PUT", "/game/clientMetrics/m/many", "{}", 422},
        {"POST", "/db/write", write + R"({"a": 1, "b/c": 2}})", 422},
        {"POST", "/db/write", write + std::string(20, '[') + std::string(20, ']') + "}", 422},
        {"POST", "/db/write", R"({"path": "players/)" + Ann.Id + "\"}", 422},
        {"POST", "/db/listen", R"({"versions": 3})", 422},
        {"DELETE", "/game/player/Core", "", 404},
    };
    for (const auto& [method, path, body, status] : cases) {
        // Cuts the body short, since some of them are very long.
        SCOPED_TRACE(path + " " + body.substr(0, 60));
        EXPECT_EQ(Local->Handle({method, path, {{"x-client-auth", Ann.Token}}, body}).Status, status);
        // Ann's id is no token, so each case gets 401 whatever is wrong with its body: the token
        // is checked first. An unknown route comes before even that, with 404. The header is in
        // small letters here and in mixed case in the fixture, and both are accepted.
        EXPECT_EQ(Local->Handle({method, path, {{"x-client-auth", Ann.Id}}, body}).Status, status == 404 ? 404 : 401);
    }
    // Here the header is missing altogether, which is answered like a wrong token.
    for (const char* path : {"/game/player/Core", "/game/player/clear", "/game/inbox", "/tovrel/project/river-bend"})
        EXPECT_EQ(Local->Handle({.Path = path}).Body, "InvalidAuth") << path;

    // The whole tree is compared, so a change in any place would show; the saves are read
    // separately.
    EXPECT_EQ(Node(""), treeBefore);
    EXPECT_EQ(Json(Local->ReadSave(Ann.Id)), R"({"Core/a": "old"})"_json);
}

} // namespace
} // namespace vallowyn::server
