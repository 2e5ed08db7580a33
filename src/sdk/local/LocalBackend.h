#pragma once

#include <string>

#include "sdk/HostedBackend.h"
#include "sdk/local/LocalAuthClient.h"
#include "sdk/local/LocalRealtimeDatabase.h"

namespace vallowyn {

// The hosted backend as the local server provides it; server/README.md describes what the two say to each other.
class LocalBackend final : public IHostedBackend, public Scope {
public:
    // The address is the server's root, such as "http://127.0.0.1:8470".
    LocalBackend(IHttpClient& http, const std::string& serverUrl)
        : _auth(http, serverUrl + "/auth/"), _database(http, _auth, serverUrl + "/db/") {
        Adopt(_auth);
        Adopt(_database);
    }

    ~LocalBackend() override { EndScope(); }

    // These clients need nothing of the device, and one server stands in for every environment.
    Task<BackendAvailability> CheckDependencies() override { return CompletedTask(BackendAvailability::Available); }
    void Configure(const std::string&, const std::string&) override {}

    IAuthClient& Auth() override { return _auth; }
    IRealtimeDatabase& Database() override { return _database; }

private:
    LocalAuthClient _auth;
    LocalRealtimeDatabase _database;
};

} // namespace vallowyn
