#include "backend/hosted/BackendManager.h"

#include "backend/save/CryptoHelper.h"
#include "base/text/Strings.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/ui/FormType.h"
#include "core/config/GameConfig.h"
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
