#include "backend/hosted/BackendManager.h"

#include <nlohmann/json.hpp>

#include "backend/save/CryptoHelper.h"
#include "base/text/Strings.h"
#include "contracts/backend/SaveFailures.h"
#include "core/config/GameConfig.h"
#include "sdk/SaveStore.h"
#include "support/ScratchFolder.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class SignIn : public BackendTest {
protected:
    BackendManager& Backend() { return Run().Backend; }

    void FailNetwork(int times) {
        Logged.Allow("Backend network issue");
        Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/auth/*", .Times = times});
    }

    void RefusePassword() {
        Logged.Allow("Backend exception");
        Client.Http.Inject({.Kind = HttpFaultKind::CannedReply, .Path = "/auth/*", .Reply = {403, "WrongPassword"}});
    }
};

TEST_F(SignIn, CreatesTheDevicesAccountOnceAndFindsItAgain) {
    EXPECT_TRUE(Await(Backend().Init()));
    const std::string userId = UserId();
    EXPECT_NE(Backend().GetIdToken(), "");
    EXPECT_EQ(ServiceLocator::Get<TelemetryAPI>(), Backend().Telemetry());

    // A restart keeps the user, and a new launch signs in to the same account.
    Client.NewRun();
    EXPECT_TRUE(Await(Backend().Init()));
    EXPECT_THAT(Client.TelemetryEvents("TimeToAuthenticate"), SizeIs(1));

    Client.EndRun();
    LocalBackend relaunched(Client.Http, InProcessHttp::ServerUrl);
    BackendManager backend(Client.Local.Bundle(Client.Http, relaunched));
    EXPECT_TRUE(Await(backend.Init()));
    EXPECT_EQ(backend.GetUserId(), userId);
    EXPECT_THAT(Client.TelemetryEvents("TimeToAuthenticate"), SizeIs(2));
    EXPECT_THAT(Client.TelemetryEvents("AccountCreated"), SizeIs(1));
}

TEST_F(SignIn, DerivesTheAccountFromTheDeviceAndNeverLogsIt) {
    Await(Backend().Init());
    const std::string deviceId = Client.Local.Device.UniqueIdentifier();
    const std::string email = deviceId + "@" + GameConfig::Get().AnonymousUserEmailDomain;
    const AuthCredential credential{"password", email, CryptoHelper::GenerateHash(email + deviceId)};

    Client.Forms.Open(FormType::SettingsForm, {});
    Backend().ShowExistingAccountDialog(Client.Forms, Client.Dialog, credential);
    Client.Dialog.Shown.at(0).Answer(DialogButtons::Ok);
    RunUntil([this] { return Client.TimesReloaded == 1; });

    EXPECT_THAT(Client.Forms.Stack, IsEmpty());
    for (const LogEntry& entry : Logged.Entries()) EXPECT_FALSE(ContainsText(entry.Text, deviceId)) << entry.Text;
}

// The profile remembers its account, so a store that has lost it is never taken for a new player's; only once the
// player has chosen to begin again, and the profile has forgotten it, is a new account made.
TEST_F(SignIn, AProfileThatHasPlayedMakesNoNewAccountInAStoreThatLostItsOwn) {
    EXPECT_TRUE(Await(Backend().Init()));
    const std::string played = UserId();
    EXPECT_EQ(Client.Local.Settings.GetString(PlayedAccountKey), played);

    Client.EndRun();
    server::Server emptied(RepeatableServerSettings(Pack));
    InProcessHttp http(emptied);
    LocalBackend relaunched(http, InProcessHttp::ServerUrl);
    {
        BackendManager lost(Client.Local.Bundle(http, relaunched));
        try {
            Await(lost.Init());
            ADD_FAILURE() << "The sign-in went on without the account";
        } catch (const LostSaveException& failure) {
            EXPECT_EQ(failure.UserId, played);
        }
        EXPECT_EQ(http.Count("/auth/create"), 0);
    }

    // Once the player has chosen to begin again.
    Client.Local.Settings.DeleteKey(PlayedAccountKey);
    BackendManager anew(Client.Local.Bundle(http, relaunched));
    EXPECT_TRUE(Await(anew.Init()));
    EXPECT_EQ(http.Count("/auth/create"), 1);
    EXPECT_EQ(Client.Local.Settings.GetString(PlayedAccountKey), anew.GetUserId());
}

// The server's store that the shell hands the game.
struct ServerStore final : ISaveStore {
    explicit ServerStore(server::Server& server) : Server(server) {}
    std::optional<Repair> TakeRepair() override { return std::nullopt; }
    bool PutBackCopyHolding(const std::string& userId) override {
        Asked.push_back(userId);
        return Server.PutBackCopyHolding(userId);
    }
    std::optional<std::int64_t> CopyReadingOtherwise(const std::string&, const std::string&) override { return {}; }
    bool PutBackCopyMadeAt(std::int64_t) override { return false; }

    server::Server& Server;
    std::vector<std::string> Asked;
};

// What a start of the game on the desktop has: a server that keeps its database in a folder, and its store.
struct KeptServer {
    KeptServer(const server::Settings& settings, LocalServices& local)
        : Server(settings), Store(Server), Outside(local.Bundle(Http, Backend)) {
        Outside.SaveStore = &Store;
    }

    server::Server Server;
    InProcessHttp Http{Server};
    LocalBackend Backend{Http, InProcessHttp::ServerUrl};
    ServerStore Store;
    Sdk Outside;
};

// A store whose database holds other saves but not the profile's account, while a copy of it does: the copy is put
// back and the sign-in goes on with it. Only when no copy holds it either is the save lost.
TEST_F(SignIn, AStoreThatLostTheAccountPutsBackACopyThatHoldsIt) {
    const ScratchFolder profile;
    server::Settings settings = RepeatableServerSettings(Pack);
    settings.DataFolder = profile.Path() / "played";
    std::string played;
    {
        KeptServer first(settings, Client.Local);
        BackendManager manager(first.Outside);
        ASSERT_TRUE(Await(manager.Init()));
        played = manager.GetUserId();
    }
    Client.EndRun();

    // Another player's database, with a save of its own, and a copy from the played one beside it.
    settings.DataFolder = profile.Path() / "server";
    // Ids of their own, so that the other player is not given the played one's.
    settings.Random = [state = std::uint64_t{1}]() mutable { return state = state * 6364136223846793005u + 1; };
    const auto withAnother = [&] {
        server::Server server(settings);
        const nlohmann::json session =
            nlohmann::json::parse(server
                                      .Handle({.Method = "POST",
                                               .Path = "/auth/create",
                                               .Body = R"({"email": "another@test", "password": "secret"})"})
                                      .Body);
        const server::Response saved =
            server.Handle({.Method = "POST",
                           .Path = "/game/player",
                           .Headers = {{"X-Client-Auth", session.at("idToken").get<std::string>()}},
                           .Body = R"({"Core/merge": "theirs"})"});
        ASSERT_EQ(saved.Status, 200) << saved.Body;
    };
    withAnother();
    std::filesystem::copy_file(profile.Path() / "played" / "server.db",
                               profile.Path() / "server" / "copies" / "copy-1000-1.db");

    Logged.Allow("The server's database was set aside");
    {
        KeptServer kept(settings, Client.Local);
        ASSERT_FALSE(kept.Server.TakeStorageRepair()) << "a whole database that holds saves is kept at the start";
        BackendManager manager(kept.Outside);
        ASSERT_TRUE(Await(manager.Init()));
        EXPECT_EQ(manager.GetUserId(), played);
        EXPECT_THAT(kept.Store.Asked, ElementsAre(played));
        EXPECT_EQ(kept.Http.Count("/auth/create"), 0);
        const auto repair = kept.Server.TakeStorageRepair();
        ASSERT_TRUE(repair);
        EXPECT_EQ(repair->CopyMadeAt, 1000);
        EXPECT_TRUE(repair->ForSignIn);
        EXPECT_TRUE(std::filesystem::exists(repair->SetAside / "server.db"));
    }

    // No copy holds the account: the sign-in asks once, and the save is lost.
    std::filesystem::remove_all(profile.Path() / "server");
    withAnother();
    std::filesystem::remove_all(profile.Path() / "server" / "copies");
    KeptServer other(settings, Client.Local);
    BackendManager lost(other.Outside);
    EXPECT_THROW(Await(lost.Init()), LostSaveException);
    EXPECT_THAT(other.Store.Asked, ElementsAre(played));
    EXPECT_FALSE(other.Server.TakeStorageRepair());
    EXPECT_EQ(other.Http.Count("/auth/create"), 0);
}

// A restart, as after a long time in the background, may end the run while its sign-in awaits an answer. For a new
// device that answer is "no such account", which the ended run would have met by creating one: it is nobody's fault,
// and the next run signs in from the start.
TEST_F(SignIn, ARunThatEndsDuringItsSignInLeavesTheAnswerToNobody) {
    const Task<bool> ended = Backend().Init();
    RunUntil([this] { return Client.Http.Count("/auth/signIn") == 1; });
    Client.NewRun();
    RunFrames(2);
    EXPECT_EQ(ended.Status(), TaskStatus::Cancelled);

    EXPECT_TRUE(Await(Backend().Init()));
    EXPECT_NE(UserId(), "");
    EXPECT_EQ(Client.Http.Count("/auth/signIn"), 2);
    EXPECT_THAT(Client.TelemetryEvents("AccountCreated"), SizeIs(1));
}

TEST_F(SignIn, CoolsDownBeforeItsThirdAttemptAndThenMayStillCreateTheAccount) {
    FailNetwork(2);
    EXPECT_TRUE(Await(Backend().Init()));
    EXPECT_NEAR(Client.TelemetryEvents("TimeToAuthenticate").at(0)["Elapsed"].AsInt(), 15'000, 200);
}

TEST_F(SignIn, GivesUpAfterThreeAttemptsOrAtOnceWhenItIsRefused) {
    FailNetwork(3);
    EXPECT_THROW(Await(Backend().Init()), RetryLimitException);
    EXPECT_EQ(Client.Http.Count("/auth/*"), 3);

    Client.NewRun();
    RefusePassword();
    EXPECT_THROW(Await(Backend().Init()), AuthException);
    EXPECT_EQ(Client.Http.Count("/auth/*"), 4);

    Client.NewRun();
    FailNetwork(2);
    RefusePassword();
    EXPECT_THROW(Await(Backend().Init()), RetryLimitException);
    EXPECT_EQ(Backend().Telemetry(), nullptr);
}

TEST_F(SignIn, DoesNotBeginOnADeviceThatLacksTheBackend) {
    struct Missing : IHostedBackend {
        Task<BackendAvailability> CheckDependencies() override { return CompletedTask(BackendAvailability::Disabled); }
        void Configure(const std::string&, const std::string&) override { ADD_FAILURE(); }
        IAuthClient& Auth() override { throw std::logic_error("There is none"); }
        IRealtimeDatabase& Database() override { throw std::logic_error("There is none"); }
    } missing;
    BackendManager backend(Client.Local.Bundle(Client.Http, missing));

    EXPECT_FALSE(Await(backend.Init()));
    EXPECT_TRUE(Logged.Saw("Disabled"));
    EXPECT_FALSE(ServiceLocator::IsRegistered<IBackendManager>());
    EXPECT_EQ(backend.GetUserId(), "");
}

TEST_F(SignIn, RefreshesOneTokenAtATimeAndOnlyWhenForced) {
    Await(Backend().Init());
    const std::string first = Backend().GetIdToken();
    EXPECT_EQ(Await(Backend().RefreshToken(false)).Response->UserId, UserId());

    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/auth/refresh"});
    EXPECT_THROW(Await(Backend().RefreshToken(true)), AuthException);
    EXPECT_EQ(Backend().GetIdToken(), first);

    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/auth/refresh", .Seconds = 40});
    const auto slow = Backend().RefreshToken(true);
    EXPECT_THROW(Await(Backend().RefreshToken(true)), OperationCancelled);
    Await(slow);
    EXPECT_EQ(Client.Http.Count("/auth/refresh"), 2);
    EXPECT_NE(Backend().GetIdToken(), first);
}

TEST_F(SignIn, DiagnosticsNameTheBuildAndTheUser) {
    EXPECT_TRUE(JsonValue::Parse(Backend().GetPlayerDiagnostics())["UserId"].IsNull());

    Await(Backend().Init());
    const JsonValue diagnostics = JsonValue::Parse(Backend().GetPlayerDiagnostics());
    EXPECT_THAT(diagnostics.AsObject().Keys(), ElementsAre("AppVersion", "BackendEnvironment", "UserId"));
    EXPECT_EQ(diagnostics["UserId"], UserId());
}

TEST_F(SignIn, EachErrorInTheLogIsReportedOnceHoweverOftenTheGameHasRestarted) {
    Await(Backend().Init());
    Client.NewRun();
    Await(Backend().Init());

    Logged.Allow("Oh");
    LogWarning("Oh well");
    LogError("Oh no");

    const auto reports = Client.Local.CrashReporter.Records().Entries();
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0]["message"], "[HANDLED] Oh no");
    EXPECT_EQ(reports[0]["user"], UserId());
    EXPECT_THAT(reports[0]["keys"].Dump(), HasSubstr("System Memory Size"));
}

} // namespace
} // namespace vallowyn
