#pragma once

#include <optional>
#include <string>

#include "backend/server/ConnectionWatch.h"
#include "base/async/Task.h"
#include "base/json/Json.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

// Downloads sheets of static data, for as long as each makes progress.
class StaticDataAPI final : public Scope {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, ServerException, ApiError, TimedOut);

    StaticDataAPI(IHttpClient& http, IDialog* dialog) : _http(http), _connection(dialog, PersistStoppedBy::TimeOut) {}

    const ModelProperty<bool>& Disconnected() const { return _connection.Disconnected(); }

    // An Ok reply with a null document means that there is no such sheet. Failures that are worth another try (no
    // connection, an error status, a body that is not JSON) fail the task.
    Task<ServiceResponse<JsonValue>> Get(std::string url);

private:
    // Nothing when the download has stalled.
    Task<std::optional<HttpResponse>> Download(std::string url);

    IHttpClient& _http;
    ConnectionWatch _connection;
};

} // namespace vallowyn
