#pragma once

#include <string>

#include "base/async/Task.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

class IAuthClient;
class IRealtimeDatabase;

VALLOWYN_ENUM(BackendAvailability, Available, Disabled, UpdateRequired, Unavailable);

// The way into the hosted backend's accounts and database.
class IHostedBackend {
public:
    virtual ~IHostedBackend() = default;

    // Whether this device has what the backend's client needs. It says nothing about the network.
    virtual Task<BackendAvailability> CheckDependencies() = 0;

    // Chooses the backend by an environment's JSON configuration, which may be empty. Comes before any use of the two
    // clients, and again after every restart of the game.
    virtual void Configure(const std::string& appName, const std::string& configuration) = 0;

    virtual IAuthClient& Auth() = 0;
    virtual IRealtimeDatabase& Database() = 0;
};

} // namespace vallowyn
