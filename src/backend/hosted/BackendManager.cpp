/*
 * Connects to the hosted backend, signs the device's account in and sets up the adapters that
 * depend on a user. Init fixes the order: check the dependencies, Connect, SignIn, then the
 * dynamic links. SignIn keeps a present user or goes through AnonSignin, and both ways end in
 * StartReporting, which makes the crash reporter and a telemetry sender for that user.
 * RefreshToken stores the token that GetIdToken hands out. The account id kept in the settings
 * lets the sign-in tell a new device from a lost save.
 */
#include "backend/hosted/BackendManager.h"

#include <utility>

#include "backend/hosted/CrashReportingAPI.h"
#include "backend/hosted/RealtimeDatabaseAPI.h"
#include "backend/links/DynamicLinkAPI.h"
#include "backend/save/CryptoHelper.h"
#include "backend/telemetry/Report.h"
#include "backend/telemetry/TelemetrySender.h"
#include "base/Log.h"
#include "base/async/Task.h"
#include "base/async/Waits.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "sdk/Analytics.h"
#include "sdk/Device.h"
#include "sdk/HostedBackend.h"
#include "sdk/SaveStore.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger BackendManagerLog("BackendManager");

constexpr double RefreshTimeoutSeconds = 30;
constexpr int FirstAttemptWithCoolDown = 3;

enum class SignInSetback { NoSuchAccount, Network, Fatal };

// Decides what the sign-in loop does next. A missing account is not logged, since a new device
// meets it as a matter of course; a network failure is logged and may be tried again; whatever
// else was thrown counts as fatal.
SignInSetback LogAndClassify(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException& error) {
        if (error.Code == AuthErrorCode::UserNotFound) return SignInSetback::NoSuchAccount;
        if (error.Code == AuthErrorCode::NetworkRequestFailed) {
            BackendManagerLog.Error("Backend network issue", error);
            return SignInSetback::Network;
        }
        BackendManagerLog.Error("Backend exception", error);
    } catch (...) {
        BackendManagerLog.Error(MessageOf(failure));
    }
    return SignInSetback::Fatal;
}

// One attempt of the device's sign-in, whose answer counts as heard even if the loop that awaits it is abandoned, as a
// restart abandons it: the next run signs in anew, so what the old attempt meets, such as the new device's "no such
// account", is nobody's failure, and the log keeps quiet about it.
class HeardSignInAttempt {
public:
    explicit HeardSignInAttempt(AnyTask attempt) : _attempt(std::move(attempt)) {}
    ~HeardSignInAttempt() { static_cast<void>(_attempt.Failure()); }
    HeardSignInAttempt(const HeardSignInAttempt&) = delete;
    HeardSignInAttempt& operator=(const HeardSignInAttempt&) = delete;

private:
    AnyTask _attempt;
};

} // namespace

BackendManager::BackendManager(const Sdk& sdk, int maxAuthRetries, int coolDownMs)
    : _sdk(sdk), _maxAuthRetries(maxAuthRetries), _coolDownMs(coolDownMs) {}

BackendManager::~BackendManager() {
    // Ends the scope while the members still exist. Left to the Scope base, it would happen after
    // they were destroyed, because bases are destroyed after the members of a derived class.
    EndScope();
}

// The template is defined here and not in the header, so it can be used in this source file alone,
// where the adapter classes are complete.
template <class Adapter, class... Arguments>
Owned<Adapter> BackendManager::MakeAdapter(Arguments&&... arguments) {
    auto adapter = MakeOwned<Adapter>(std::forward<Arguments>(arguments)...);
    Adopt(*adapter);
    return adapter;
}

Task<bool> BackendManager::Init() {
    const BackendAvailability status = co_await _sdk.Backend.CheckDependencies();
    if (status != BackendAvailability::Available) {
        BackendManagerLog.Error("Could not resolve all backend dependencies: {}", status);
        co_return false;
    }

    // Has to come before the sign-in, because it sets _auth, which AnonSignin uses without a
    // check.
    Connect();
    // Takes the place of a manager that is registered already. This happens before the sign-in, so
    // the manager can be found even if that fails.
    ServiceLocator::Unregister<IBackendManager>();
    ServiceLocator::Register<IBackendManager>(*this);

    const std::string deviceId = _sdk.Device.UniqueIdentifier();
    co_await SignIn(deviceId, deviceId);

    // Waits for the sign-in, because Telemetry() is null until StartReporting has made the first
    // sender, and it is dereferenced here.
    _dynamicLinks = MakeAdapter<DynamicLinkAPI>(_sdk.Links, *Telemetry());
    BackendManagerLog.Debug("Backend initialized.");
    co_return true;
}

void BackendManager::Connect() {
    const GameConfig& config = GameConfig::Get();
    BackendManagerLog.Info("Loading backend config for environment {} ({}).", config.ServerEnvironment,
                           config.GetBackendProjectId());
    _sdk.Backend.Configure(EnumName(config.ServerEnvironment), config.GetBackendConfig().value_or(""));
    BackendManagerLog.Debug("Creating backend app: {}", _sdk.Device.Facts().ApplicationIdentifier);

    _database = MakeAdapter<RealtimeDatabaseAPI>(_sdk.Backend.Database());
    _auth = &_sdk.Backend.Auth();
    // The subscription belongs to _subscriptions, so Unload can end it apart from the manager's
    // own scope. An announcement without a user, as after signing out, asks for no token.
    _auth->OnIdTokenChanged(_subscriptions, [this] {
        if (CurrentUser()) RefreshToken(/*forceRefresh=*/false).Detach();
    });
}

Task<AuthUser> BackendManager::SignIn(std::string userId, std::string rawPassword) {
    const std::optional<AuthUser> user = CurrentUser();
    if (!user) co_return co_await AnonSignin(std::move(userId), std::move(rawPassword));

    // The token may be announced only later, and the first call to the game server must not go out without it.
    co_await RefreshToken(/*forceRefresh=*/false);
    StartReporting();
    BackendManagerLog.Debug("UserId: {}", user->UserId);
    co_return *user;
}

Task<AuthUser> BackendManager::AnonSignin(std::string userId, std::string rawPassword) {
    // The same id has to give the same address and password at each start, since they are the
    // device's way back into its account. A change to either formula would leave existing accounts
    // out of reach.
    const std::string email = userId + "@" + GameConfig::Get().AnonymousUserEmailDomain;
    const std::string password = CryptoHelper::GenerateHash(email + rawPassword);
    const ElapsedTime elapsed;

    std::optional<AuthUser> user;
    bool createsAccount = false;
    bool hasAskedForCopy = false;
    // Runs until there is a user or an exception leaves the loop. Setting attempt to 0 in the
    // catch block makes the next round number 1, as the increment still runs.
    for (int attempt = 1; !user; ++attempt) {
        // Attempts 1 and 2 follow at once. With the default cool-down of 5000 ms, attempt 3 first
        // waits 3 * 5000 = 15000 ms.
        if (attempt >= FirstAttemptWithCoolDown) co_await Delay(attempt * _coolDownMs);
        try {
            // The task has a name so that HeardSignInAttempt can hold on to it as well and ask for
            // its failure when this round is left, by whatever way.
            const Task<AuthUser> answer =
                createsAccount ? _auth->CreateUser(email, password) : _auth->SignIn(email, password);
            const HeardSignInAttempt heard(answer);
            user = co_await answer;
        } catch (...) {
            const SignInSetback setback = LogAndClassify(std::current_exception());
            // A profile that has played knows its account: a store without it has lost the save, and a new player
            // made there would hide that for good.
            const std::optional<std::string> played = _sdk.Settings.GetString(PlayedAccountKey);
            if (setback == SignInSetback::NoSuchAccount && played) {
                // A copy that still holds the account takes the store's place once, and the sign-in begins again.
                const bool isPutBack =
                    !hasAskedForCopy && _sdk.SaveStore && _sdk.SaveStore->PutBackCopyHolding(*played);
                // Set whether or not a copy was put back. If the account is still missing after
                // the copy has taken the store's place, the next round throws LostSaveException
                // instead of asking again.
                hasAskedForCopy = true;
                if (!isPutBack) throw LostSaveException(*played);
                attempt = 0;
                continue;
            }
            // Switches from signing in to creating, which happens once: a later NoSuchAccount
            // finds createsAccount set and counts as an ordinary failed attempt.
            if (setback == SignInSetback::NoSuchAccount && !createsAccount) {
                // Creating the account has attempts of its own.
                createsAccount = true;
                attempt = 0;
            }
            // The limit is tested before the fatal case, so a fatal error on the last attempt
            // surfaces as RetryLimitException. With a limit of 3, network failures on attempts 1
            // and 2 go round again and one on attempt 3 ends the sign-in; a fatal error on attempt
            // 1 is rethrown as it is.
            if (attempt == _maxAuthRetries) throw RetryLimitException("Backend Authentication reached retry limit");
            if (setback == SignInSetback::Fatal) throw;
        }
    }

    // From here on the profile counts as having played, so a later start that finds no such
    // account reports a lost save and does not create a new one.
    RememberAccount(user->UserId);
    StartReporting();
    // Needs the sender that StartReporting has just made. The time covers all the attempts, with
    // the waits between them.
    Telemetry()->LogTelemetry(TagEvent::TimeToAuthenticate, {{"Elapsed", elapsed.Milliseconds()}});
    if (createsAccount) Telemetry()->LogTelemetry(TagEvent::AccountCreated);
    co_return *user;
}

void BackendManager::RememberAccount(const std::string& userId) {
    BackendManagerLog.Info("Playing the account {}.", userId);
    // An absent key compares unequal to the id, so the first sign-in writes it; later ones with
    // the same account leave the settings alone.
    if (_sdk.Settings.GetString(PlayedAccountKey) == userId) return;
    _sdk.Settings.SetString(PlayedAccountKey, userId);
    _sdk.Settings.Save();
}

// Call it with a user signed in, because the adapters receive the user's id when they are made,
// and GetUserId gives an empty string without one. The crash reporter is replaced, whereas the
// telemetry senders pile up.
void BackendManager::StartReporting() {
    _crashReporting = MakeAdapter<CrashReportingAPI>(_sdk.CrashReporter, _sdk.Device, GetUserId());

    _sdk.Analytics.SetCollectionEnabled(true);
    _telemetrySenders.push_back(MakeAdapter<TelemetrySender>(_sdk.Analytics, _sdk.Attribution, GetUserId()));
    ServiceLocator::Unregister<TelemetryAPI>();
    // The sender was appended above, so Telemetry() is not null here and yields the newest one.
    ServiceLocator::Register<TelemetryAPI>(*Telemetry());
}

Task<ServiceResponse<std::optional<AuthUser>>> BackendManager::RefreshToken(bool forceRefresh) {
    // Callers take turns, so one that waited for another's fetch finds _idToken filled and need
    // not fetch again unless it forces that. A turn that does not come within 30 seconds ends in
    // OperationCancelled.
    const Semaphore::Permit turn = co_await _refreshTurn.Acquire(RefreshTimeoutSeconds);
    if (!turn) throw OperationCancelled();

    // Without a user nothing is fetched, and the reply is still Ok, with an empty user in it.
    if (CurrentUser() && (forceRefresh || _idToken.empty())) _idToken = co_await _auth->GetIdToken(forceRefresh);
    co_return Ok(CurrentUser());
}

// The device's account is the only kind there is, so nothing is left to link.
Task<bool> BackendManager::ProviderLink() {
    return CompletedTask(true);
}

void BackendManager::ShowExistingAccountDialog(IForms& forms, IDialog& dialog, AuthCredential credential) {
    // The callback runs after this function has returned, so it keeps the credential itself; the
    // forms are held by reference and must outlive the dialog.
    const auto restore = [this, &forms, credential = std::move(credential)](DialogButtons) {
        forms.CloseAll();
        RestoreAccount(credential).Detach();
    };
    dialog.Show("Account Exists",
                "We found an existing account for this email!\nSit tight while we restart the game and restore your "
                "existing progress.",
                DialogButtons::Ok, Guard(restore), /*canBeClosed=*/true);
}

// Takes the credential by value, because the task is detached and may outlive the callback that
// started it.
Task<> BackendManager::RestoreAccount(AuthCredential credential) {
    BackendManagerLog.Debug("Signing in with credential {}", credential.Provider);
    const AuthUser user = co_await _auth->SignInWithCredential(std::move(credential));

    // The e-mail address stays out of the log: that of a device's account holds its secret.
    BackendManagerLog.Debug("Signed in with credential, user id {}", user.UserId);
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
}

IRealtimeDatabaseAPI* BackendManager::Database() {
    return _database.get();
}

TelemetryAPI* BackendManager::Telemetry() {
    return _telemetrySenders.empty() ? nullptr : _telemetrySenders.back().get();
}

IDynamicLinkAPI* BackendManager::DynamicLinks() {
    return _dynamicLinks.get();
}

// Before Connect there is no auth client, and the answer is the same as for nobody signed in.
std::optional<AuthUser> BackendManager::CurrentUser() const {
    return _auth ? _auth->CurrentUser() : std::nullopt;
}

std::string BackendManager::GetUserId() const {
    return CurrentUser().value_or(AuthUser()).UserId;
}

// Can be called at any stage of the start: services that are not registered yet just leave their
// entries out, and a missing user gives a default JsonValue in place of an id.
std::string BackendManager::GetPlayerDiagnostics() const {
    const GameConfig& config = GameConfig::Get();
    JsonValue diagnostics = JsonObject{{"AppVersion", config.ApplicationVersion},
                                       {"BackendEnvironment", config.GetBackendProjectId()},
                                       {"UserId", CurrentUser() ? JsonValue(GetUserId()) : JsonValue()}};

    if (auto* players = ServiceLocator::Get<ISharedPlayerService>()) {
        // Before the first load there is no record; a new one says so with its name "Loading".
        auto player = players->GetPlayer();
        if (!player) player = std::make_shared<SharedPlayerModel>();
        diagnostics.Set("PlayerName", player->Name.Value());
        diagnostics.Set("HasBeenVIP", player->HasBeenVIP);
    }
    if (auto* vip = ServiceLocator::Get<IVIPService>()) {
        diagnostics.Set("CurrentlyVIP", vip->GetVIP()->IsVIPActive());
    }
    return diagnostics.Dump();
}

} // namespace vallowyn
