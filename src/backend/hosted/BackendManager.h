#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/Owned.h"
#include "base/async/Semaphore.h"
#include "contracts/backend/IBackendManager.h"
#include "sdk/Sdk.h"

namespace vallowyn {

class CrashReportingAPI;
class DynamicLinkAPI;
class IDialog;
class IForms;
class RealtimeDatabaseAPI;
class TelemetrySender;

// Ends a sign-in that the backend refused as often as it may be asked.
class RetryLimitException : public std::runtime_error {
public:
    explicit RetryLimitException(const std::string& additionalInfo)
        : std::runtime_error("Retry limit exceeded. " + additionalInfo) {}
};

// Brings up the hosted backend and signs in with an account that belongs to the device, so that the player never
// types a password. It keeps the token for the game server, and owns the adapters that the rest of the game uses.
class BackendManager final : public Scope, public IBackendManager {
public:
    static constexpr int DefaultMaxAuthRetries = 3;
    static constexpr int DefaultCoolDownMs = 5000;

    explicit BackendManager(const Sdk& sdk, int maxAuthRetries = DefaultMaxAuthRetries,
                            int coolDownMs = DefaultCoolDownMs);
    ~BackendManager() override;

    // Puts the manager, and after the sign-in the telemetry sender, into the locator. False when the device lacks
    // what the backend needs; a failed sign-in fails the task.
    Task<bool> Init();

    // Keeps a user who is signed in already. Otherwise it signs the device's account in, creating that if need be.
    Task<AuthUser> SignIn(std::string userId, std::string rawPassword);

    // Tells the player that their account exists already, then signs in to it and restarts the game.
    void ShowExistingAccountDialog(IForms& forms, IDialog& dialog, AuthCredential credential);

    IRealtimeDatabaseAPI* Database() override;
    TelemetryAPI* Telemetry() override;
    IDynamicLinkAPI* DynamicLinks() override;

    std::string GetUserId() const override;
    std::string GetIdToken() const override { return _idToken; }
    Task<ServiceResponse<std::optional<AuthUser>>> RefreshToken(bool forceRefresh) override;
    Task<bool> ProviderLink() override;
    std::string GetPlayerDiagnostics() const override;
    void Unload() override { _subscriptions.EndScope(); }

private:
    void Connect();
    Task<AuthUser> AnonSignin(std::string userId, std::string rawPassword);
    void RememberAccount(const std::string& userId);
    void StartReporting();
    Task<> RestoreAccount(AuthCredential credential);
    std::optional<AuthUser> CurrentUser() const;

    template <class Adapter, class... Arguments>
    Owned<Adapter> MakeAdapter(Arguments&&... arguments);

    Sdk _sdk;
    int _maxAuthRetries;
    int _coolDownMs;
    Semaphore _refreshTurn{*this};
    Scope _subscriptions{this};
    IAuthClient* _auth = nullptr;
    std::string _idToken;

    Owned<RealtimeDatabaseAPI> _database;
    Owned<DynamicLinkAPI> _dynamicLinks;
    Owned<CrashReportingAPI> _crashReporting;

    // One for each sign-in, the newest last. Services keep the one that they were given.
    std::vector<Owned<TelemetrySender>> _telemetrySenders;
};

} // namespace vallowyn
