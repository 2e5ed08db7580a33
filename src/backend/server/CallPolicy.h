#pragma once

#include <string>

#include "backend/server/ConnectionWatch.h"
#include "backend/telemetry/Report.h"
#include "base/async/Task.h"
#include "base/json/Json.h"
#include "core/ServiceResponse.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

class IDialog;
class IStoredSettings;

// One call to the game server.
struct ServerCall {
    HttpMethod Method = HttpMethod::Get;
    std::string Uri;
    std::string Body;

    // An empty reply normally counts as Ok. Where that would be taken for "no save" or "saved", it must not.
    bool NeedsReply = false;

    bool IsRetry = false;
};

// Sends every call to the game server, and deals in one place with all that can go wrong: maintenance, a reset of the
// account, an expired token and a lost connection.
class CallPolicy {
public:
    using Reply = ServiceResponse<JsonValue>;

    CallPolicy(IHttpClient& http, IStoredSettings& settings, IDialog* dialog);

    const ModelProperty<bool>& Disconnected() const { return _connection.Disconnected(); }

    // A failed exchange that the policy cannot resolve fails the task with an HttpFailure.
    Task<Reply> Call(const Scope& owner, ServerCall call);

private:
    std::string AddressOf(const ServerCall& call) const { return _serverUrl + "/" + call.Uri; }
    HttpRequest BuildRequest(const ServerCall& call) const;

    Task<Reply> ReadReply(const Scope& owner, ServerCall call, std::string body, ElapsedTime elapsed);
    Task<Reply> HandleFailure(const Scope& owner, ServerCall call, HttpResponse failure, ElapsedTime elapsed);
    void HandleRefusal(const std::string& errorCode);
    Task<bool> HardMaintenanceBypassed(const Scope& owner);
    void ReportError(TagEvent event, const ServerCall& call, ElapsedTime elapsed, const std::string& error) const;

    IHttpClient& _http;
    IStoredSettings& _settings;
    IDialog* _dialog;
    std::string _serverUrl;
    ConnectionWatch _connection;
};

} // namespace vallowyn
