/*
 * Drives the server client through a scripted HTTP layer and checks what it sends, how it reads
 * replies and what it does when a call fails. A test injects a canned reply or sets the test
 * server's state, makes a call, usually through Ask(), and then looks at the returned error code
 * or exception. Side effects are read from the recorded requests, log, telemetry, dialogs and quit
 * count, which build up over a test, so later expectations include what earlier steps left behind.
 * Without an injected fault, a request is answered by the test server.
 */
#include "backend/server/ServerAPI.h"

#include "backend/maintenance/MaintenanceService.h"
#include "backend/server/HttpFailure.h"
#include "backend/server/TimeProvider.h"
#include "base/reactive/MessageBroker.h"
#include "core/time/TimeHelper.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

class ServerClient : public BackendTest {
protected:
    // The subscription comes after LogIn(), so Requests holds nothing that was sent while logging
    // in. Tests that expect an empty list or exactly one request depend on this order.
    ServerClient() {
        LogIn();
        Client.Http.Sent.Subscribe(Owner, [this](const HttpRequest& request) { Requests.push_back(request); });
    }

    ServerAPI& Api() { return Run().Api; }
    ServiceResponse<bool> Ask() { return Await(Api().CanCreateTrade()); }

    // The fault matches paths under /game/ and by default is used up by one request, so a retry or
    // a follow-up look-up gets the test server's own answer. With HttpFault::Always it stays until
    // ClearFaults().
    void ReplyWith(HttpResponse reply, int times = 1) {
        Client.Http.Inject({.Kind = HttpFaultKind::CannedReply, .Path = "/game/*", .Times = times, .Reply = reply});
    }

    void Refuse(const std::string& code) {
        ReplyWith({200, JsonValue(JsonObject{{"ResponseCode", "Error"}, {"ErrorCode", code}}).Dump()});
    }

    // The service is built on demand because some tests need calls to fail while none is
    // registered. The fixture owns it, which keeps it alive for the rest of the test.
    void AddMaintenanceService() {
        Maintenance.emplace(Api(), Run().Database());
        ServiceLocator::Register<IMaintenanceService>(*Maintenance);
    }

    // Such as "PUT clientMetrics/a/1 {}".
    std::string LastRequest() const {
        // Needs at least one recorded request, since back() on an empty vector is undefined. The
        // address prefix is cut off by length and not compared, so the result only makes sense for
        // URLs under that prefix.
        const HttpRequest& request = Requests.back();
        // The names are indexed by the numeric value of Method, so their order has to follow the
        // enumerators. A value past the end makes at() throw.
        const std::array methods = {"GET", "POST", "PUT"};
        return fmt::format("{} {}{}", methods.at(static_cast<std::size_t>(request.Method)),
                           request.Url.substr(std::string_view("http://server.test/game/").size()),
                           request.Body.empty() ? "" : " " + request.Body);
    }

    std::vector<HttpRequest> Requests;
    std::optional<MaintenanceService> Maintenance;
};

TEST_F(ServerClient, EveryEndpointHasItsVerbPathAndBody) {
    ReplyWith({200, "{}"}, HttpFault::Always);
    // The task is ignored and never awaited. The argument is evaluated before the body runs, so
    // this works because the call has already sent its request by the time it returns its task.
    const auto sent = [this](const AnyTask&) { return LastRequest(); };
    // The awkward ids test the escaping: the slash in "L/1" has to become %2F, and the comma
    // inside "b,c" has to become %2C because plain commas separate the ids, giving a,b%2Cc. The 4
    // is used as the rank, 10 as the count and -2 as the offset.
    const GetLeaderboardRequest page{"L/1", "c", "me", 4, {"a", "b,c"}, 10, -2};

    EXPECT_EQ(sent(Api().SavePlayerData(Owner, R"({"a":"é"})")), R"(POST player {"a":"é"})");
    EXPECT_EQ(sent(Api().GetUserData({"../x y"})), "GET player/..%2Fx%20y");
    EXPECT_EQ(sent(Api().GetSavedTime({"Core"})), "GET player/saveTime/Core");
    EXPECT_EQ(sent(Api().GetSavedTimeOffset({"Core"})), "GET player/savedTimeOffset/Core");
    EXPECT_EQ(sent(Api().ClearPlayerData()), "GET player/clear");
    EXPECT_EQ(sent(Api().ClearPlayerDataWithContext("Event")), "GET player/clear/Event");
    EXPECT_EQ(sent(Api().SendActivity({.PlayerId = "me", .Content = "hi"})),
              R"(POST activity {"PlayerId":"me","Content":"hi"})");
    // Amount is not set here and must be missing from the body, whereas the empty Items of
    // AddTransaction is still written as {}.
    EXPECT_EQ(sent(Api().UpdateLeaderboard({.LeaderboardId = "L", .CohortSize = 5, .Name = "N"})),
              R"(POST leaderboards/update {"leaderboardId":"L","cohortSize":5,"name":"N"})");
    EXPECT_EQ(sent(Api().GetLeaderboardByUser(page)),
              "GET leaderboards/leaderboard/L%2F1/cohort/c/user/me/count/10/offset/-2");
    EXPECT_EQ(sent(Api().GetLeaderboardByRank(page)),
              "GET leaderboards/leaderboard/L%2F1/cohort/c/rank/4/count/10/offset/-2");
    EXPECT_EQ(sent(Api().GetLeaderboardByUserIds(page)), "GET leaderboards/leaderboard/L%2F1/cohort/c/users/a,b%2Cc");
    EXPECT_EQ(sent(Api().CreateTrade({{{"MO_A", 1.5}}})), R"(POST trade {"Items":{"MO_A":1.5}})");
    EXPECT_EQ(sent(Api().AddTransaction({"t", {}})), R"(POST trade/transaction {"TradeId":"t","Items":{}})");
    EXPECT_EQ(sent(Api().GetTradesByStatus({"Active"})), R"(POST trade/status {"Status":"Active"})");
    // A quantity of 0 is left out, so the body is a bare {}, while 2 is written as a number.
    EXPECT_EQ(sent(Api().RequestRealTrees(0)), "POST tovrel {}");
    EXPECT_EQ(sent(Api().RequestRealTrees(2)), R"(POST tovrel {"quantity":2})");
    EXPECT_EQ(sent(Api().GetGlobalTaskCompletionRate("c?", "t")), "GET taskChain/chain/c%3F/task/t");
    EXPECT_EQ(sent(Api().IncrementGlobalTaskCompletionRate("c", "t")), "PUT taskChain/chain/c/task/t/complete {}");

    Run().Metrics.IncrementPurchaseMetric(0.99);
    EXPECT_EQ(LastRequest(), "PUT clientMetrics/bq_purchase/1 {}");
    // ElementsAre also fixes the order of the headers. AnExpiredTokenIsRefreshedOnce relies on it
    // when it reads the token from index 0.
    EXPECT_THAT(Requests.back().Headers,
                ElementsAre(Pair("x-client-auth", Run().Backend.GetIdToken()), Pair("Content-Type", "application/json"),
                            Pair("accept", "application/json")));
}

TEST_F(ServerClient, ReadsTheServersRepliesIntoItsModels) {
    const auto placed =
        Await(Api().UpdateLeaderboard({.LeaderboardId = "L", .CohortSize = 9, .Amount = 4, .Name = "N"}));
    EXPECT_EQ(placed.Response.Count, 4);

    // The cohort comes from the reply to the update above, so this query only finds the row if
    // that reply was read correctly.
    const auto rows = Await(Api().GetLeaderboardByUserIds({"L", placed.Response.Cohort, "", 0, {UserId()}}));
    ASSERT_THAT(rows.Response, SizeIs(1));
    EXPECT_EQ(std::tuple(rows.Response[0].UserName, rows.Response[0].Score, rows.Response[0].Rank),
              std::tuple("N", 4.0, placed.Response.Rank));

    EXPECT_EQ(Await(Api().IncrementGlobalTaskCompletionRate("c", "t")).Response.TotalCompletionRate, 1);
    EXPECT_EQ(Await(Api().RequestRealTrees(2)).Response.Size(), 2);
}

TEST_F(ServerClient, AnEmptyContextIdIsRefusedWithoutARequest) {
    EXPECT_TRUE(Await(Api().ClearPlayerDataWithContext("")).HasError(IServerAPI::ErrorCodes::EmptyContextId));
    EXPECT_TRUE(Await(Api().GetUserData({})).HasError());
    // Refusals must happen on the client: an error that came back from the server would have left
    // a request in the list.
    EXPECT_THAT(Requests, IsEmpty());
}

TEST_F(ServerClient, SortsOutHowAnExchangeEnded) {
    const std::pair<HttpResponse, std::string> answered[] = {
        {{200, ""}, ""}, {{200, "{}", "Garbled"}, "ApiError"}, {{.Cancelled = true}, "ServerException"}};
    for (const auto& [reply, errorCode] : answered) {
        ReplyWith(reply);
        EXPECT_EQ(Ask().ErrorCode, errorCode);
    }

    // These statuses end in an exception, unlike the endings above, which come back as an error
    // code. The 401 is canned only once, so a retry would have reached the test server; the throw
    // shows that "InvalidAuth" followed by a newline does not start the token refresh.
    for (const HttpResponse& reply : {HttpResponse{500, "{}"}, {400, ""}, {401, "InvalidAuth\n"}, {504, ""}}) {
        ReplyWith(reply);
        EXPECT_THROW(Ask(), HttpFailure);
    }
    ReplyWith({200, "<html>"});
    EXPECT_THROW(Ask(), JsonError);

    EXPECT_TRUE(Logged.Saw("APITimedOut: 504"));
    // The eight replies of this test leave five APIError events. The 504 is reported under a name
    // of its own, APITimedOut, with the full URI.
    EXPECT_THAT(Client.TelemetryEvents("APIError"), SizeIs(5));
    EXPECT_EQ(Client.TelemetryEvents("APITimedOut").at(0)["URI"], "http://server.test/game/trade/canCreate");
    EXPECT_FALSE(Run().Cache.IsStopped());
}

TEST_F(ServerClient, ARefusedRequestDoesNotStopSaving) {
    for (const std::string code : {"TradeTooSoon", "modified", "SoftMaintenance", ""}) {
        Refuse(code);
        EXPECT_EQ(Ask().ErrorCode, code);
        EXPECT_TRUE(Logged.Saw("Call failed: " + code));
    }
    EXPECT_FALSE(Run().Cache.IsStopped());
    EXPECT_THAT(Client.Dialog.Shown, IsEmpty());
}

TEST_F(ServerClient, AnExpiredTokenIsRefreshedOnce) {
    const std::string oldToken = Run().Backend.GetIdToken();
    // Only the first attempt is rejected. The client has to fetch a new token and send the same
    // request again, which is why the last request carries a different token but the same path and
    // body.
    ReplyWith({401, "InvalidAuth"});
    EXPECT_FALSE(Await(Api().SendCountMetric("m", 1)).HasError());
    EXPECT_NE(Requests.back().Headers[0].second, oldToken);
    EXPECT_EQ(LastRequest(), "PUT clientMetrics/m/1 {}");

    ReplyWith({401, "InvalidAuth"}, HttpFault::Always);
    EXPECT_THROW(Ask(), HttpFailure);
    // Two requests are the original and a single retry. With every answer a 401, a client that
    // kept refreshing would never stop.
    EXPECT_EQ(Client.Http.Count("/game/trade/canCreate"), 2);
    EXPECT_TRUE(Logged.Saw("APIInvalidAuth: 401"));
}

TEST_F(ServerClient, ALostConnectionEndsTheRunOnlyAfterThirtySecondsWithoutASuccess) {
    // Moves the wall clock on, makes just the next request fail to connect, and asks. The skipped
    // times add up until a call succeeds.
    const auto failAfter = [this](double seconds) {
        Loop().SkipWallTime(seconds);
        Client.Http.Inject({.Kind = HttpFaultKind::Refusal});
        return Ask();
    };
    EXPECT_THROW(failAfter(0), HttpFailure);
    // Exactly 30 seconds is still tolerated. Disconnected turns true all the same, so it signals
    // the lost connection before the run is ended.
    EXPECT_THROW(failAfter(30), HttpFailure);
    EXPECT_TRUE(Api().Disconnected().Value());

    Await(Api().SendCountMetric("m", 1));
    EXPECT_FALSE(Api().Disconnected().Value());
    EXPECT_THROW(failAfter(30), HttpFailure);
    EXPECT_FALSE(Run().Cache.IsStopped());

    // 30 seconds have already passed since the metric call succeeded, and 31 more make 61. Now the
    // run ends, and the call returns an error where the earlier failures threw HttpFailure.
    EXPECT_TRUE(failAfter(31).HasError());
    EXPECT_TRUE(Run().Cache.IsStopped());
    ASSERT_THAT(Client.Dialog.Shown, SizeIs(1));
    EXPECT_EQ(Client.Dialog.Shown[0].Title, "Unstable Connection");
    Client.Dialog.Shown[0].Answer(DialogButtons::Cancel);
    EXPECT_EQ(Client.TimesQuit, 1);
}

TEST_F(ServerClient, AnAdminResetStopsSavingAndClearsWhatItNamesWhenItsNoticeCloses) {
    IStoredSettings& settings = Client.Local.Settings;
    const std::string sheetKey = StaticDataManager::GetStaticDataKey("Event", "TagDefinition");
    settings.SetString(sheetKey, "[]");
    // "Volume" is an ordinary setting beside the cached sheet, so the test can tell clearing the
    // static data from clearing all settings.
    settings.SetInt("Volume", 3);
    std::vector<std::string> labels;
    MessageBroker::Default().Subscribe<ClearContentCacheRequest>(
        Owner, [&](const ClearContentCacheRequest& request) { labels = request.Labels; });

    // The state is read only after the notice has been answered, because closing it is what
    // triggers the clearing. labels keeps its last value between calls, so the 105 in the later
    // rows does not prove another request.
    const auto reset = [&](const std::string& code) {
        Server.InterruptPlayer(UserId(), code);
        EXPECT_EQ(Ask().ErrorCode, code);
        Client.Dialog.Shown.back().Answer(DialogButtons::Ok);
        return std::tuple(labels.size(), settings.HasKey(sheetKey), settings.HasKey("Volume"));
    };
    EXPECT_EQ(reset("AdminReset"), std::tuple(0, true, true));
    EXPECT_TRUE(Run().Cache.IsStopped());
    EXPECT_EQ(reset("AdminReset:Addressables"), std::tuple(105, true, true));
    EXPECT_EQ(reset("AdminReset:StaticData"), std::tuple(105, false, true));
    EXPECT_EQ(reset("AdminReset:PlayerPrefs"), std::tuple(105, false, false));
    // Each of the four resets quits the game once, including the plain one that clears nothing.
    EXPECT_EQ(Client.TimesQuit, 4);
}

TEST_F(ServerClient, HardMaintenanceShutsOutWhoeverIsNotOnTheList) {
    Server.SetMaintenance(server::Maintenance::Hard, {"operator"});

    // At login there is no service yet to say more.
    EXPECT_EQ(Ask().ErrorCode, "HardMaintenance");
    EXPECT_THAT(Client.Dialog.Shown, IsEmpty());

    AddMaintenanceService();
    EXPECT_EQ(Ask().ErrorCode, "HardMaintenance");
    ASSERT_THAT(Client.Dialog.Shown, SizeIs(1));
    EXPECT_EQ(Client.Dialog.Shown[0].Title, "Oops!");
    EXPECT_THAT(Client.Dialog.Shown[0].Content, testing::EndsWith("\nPlayer ID: " + UserId()));

    // The canned 400 is spent on the trade call, so the maintenance look-up that follows is
    // answered by the test server. The player is not on the list, and the failure is therefore
    // reported as maintenance.
    ReplyWith({400, ""});
    EXPECT_EQ(Ask().ErrorCode, "HardMaintenance");

    // With the player on the list, maintenance no longer explains the same 400, so it surfaces as
    // an ordinary HttpFailure.
    Server.SetMaintenance(server::Maintenance::Hard, {UserId()});
    ReplyWith({400, ""});
    EXPECT_THROW(Ask(), HttpFailure);
    EXPECT_THAT(Client.Dialog.Shown, SizeIs(2));
}

TEST_F(ServerClient, TheMaintenanceLookUpNeverLooksItselfUp) {
    AddMaintenanceService();
    Server.SetMaintenance(server::Maintenance::Hard, {"operator"});
    // This reply also answers the look-up itself. If the look-up reacted to HardMaintenance as
    // other calls do, it would start another look-up, and so on without end.
    ReplyWith({200, R"({"ResponseCode": 1, "ErrorCode": "HardMaintenance"})"}, HttpFault::Always);
    EXPECT_EQ(Ask().ErrorCode, "HardMaintenance");
    EXPECT_THAT(Client.Dialog.Shown, SizeIs(1)) << "The record comes from the database instead.";

    Client.Http.ClearFaults();
    ReplyWith({400, ""}, HttpFault::Always);
    EXPECT_THROW(Ask(), HttpFailure);
    // The count covers the whole test and fits one look-up for each of the two Ask() calls, even
    // though the second look-up fails with 400 too.
    EXPECT_EQ(Client.Http.Count("/game/maintenance"), 2);
}

TEST_F(ServerClient, WithoutABackendThereIsNoTokenAndNoRetry) {
    // The new run is not logged in, so there is no token to send or refresh: two headers go out
    // where a logged-in call has three, and the request is not repeated.
    Client.NewRun();
    EXPECT_THROW(Ask(), HttpFailure);
    ASSERT_THAT(Requests, SizeIs(1));
    EXPECT_THAT(Requests[0].Headers, SizeIs(2));
}

TEST_F(ServerClient, TheGamesClockFollowsTheServersOnceTheyAreOverAMinuteApart) {
    TimeProvider time(Api());
    // The server's time is set to the local time minus skew. A server 61 seconds behind gives an
    // offset of 61, while 60 either way counts as equal. The -60 follows -100 to show that a small
    // difference resets the offset to 0.
    for (const auto& [skew, offset] : {std::pair(60, 0), {61, 61}, {-100, -100}, {-60, 0}, {500, 500}}) {
        ReplyWith({200, fmt::format(R"({{"Response": {{"time": {}}}}})", Loop().WallTimeMs() / 1000 - skew)});
        Await(time.UpdateTime());
        EXPECT_EQ(TimeHelper::Offset(), offset) << skew;
    }

    ReplyWith({200, ""});
    EXPECT_THROW(Await(time.UpdateTime()), std::runtime_error);
    // A failed update leaves the last good offset, 500, in place.
    EXPECT_EQ(TimeHelper::Offset(), 500);
}

TEST(GuidProvider, NeverRepeatsItsPlainHexadecimalIds) {
    const std::string id = GuidProvider().GetNext();
    // MatchesRegex has to match the whole string, so hyphens, braces or capitals would fail as
    // well.
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(id, GuidProvider().GetNext());
}

} // namespace
} // namespace vallowyn
