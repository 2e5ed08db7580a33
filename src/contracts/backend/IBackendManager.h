#pragma once

#include <optional>
#include <string>

#include "base/async/Task.h"
#include "core/ServiceResponse.h"
#include "sdk/AuthClient.h"

namespace vallowyn {

class IDynamicLinkAPI;
class IRealtimeDatabaseAPI;
class TelemetryAPI;

// The signed-in player's connection to the hosted backend.
class IBackendManager {
public:
    virtual ~IBackendManager() = default;

    // Each is null until start-up has come far enough.
    virtual IRealtimeDatabaseAPI* Database() = 0;
    virtual TelemetryAPI* Telemetry() = 0;
    virtual IDynamicLinkAPI* DynamicLinks() = 0;

    // Both are empty while nobody is signed in.
    virtual std::string GetUserId() const = 0;
    virtual std::string GetIdToken() const = 0;

    // Only a forced refresh replaces a token that is already there.
    virtual Task<ServiceResponse<std::optional<AuthUser>>> RefreshToken(bool forceRefresh) = 0;

    // Links the device's account to a provider's, and answers whether that worked.
    virtual Task<bool> ProviderLink() = 0;

    // The JSON that goes with a problem report.
    virtual std::string GetPlayerDiagnostics() const = 0;

    // Stops listening to the backend, because the run is ending.
    virtual void Unload() = 0;
};

} // namespace vallowyn
