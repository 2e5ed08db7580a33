#pragma once

#include <string>
#include <utility>

#include "base/async/Task.h"
#include "base/json/Serialization.h"
#include "core/ServiceResponse.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

// Any call to the game server, by its path: "health/time". Percent-encode each id that goes into one.
//
// A refusal is an Error result. An exchange that fails (no connection, a gateway time-out, a reply that cannot be read)
// fails the task, so callers must handle both.
class IHttpDataSource {
public:
    virtual ~IHttpDataSource() = default;

    template <class T>
    Task<ServiceResponse<T>> Get(std::string uri) {
        return ReadReply<T>(CallScope(), Call(HttpMethod::Get, std::move(uri), {}));
    }

    template <class T>
    Task<ServiceResponse<T>> Post(std::string uri, std::string serializedParameters) {
        return ReadReply<T>(CallScope(), Call(HttpMethod::Post, std::move(uri), std::move(serializedParameters)));
    }

    template <class T>
    Task<ServiceResponse<T>> Put(std::string uri, std::string serializedParameters) {
        return ReadReply<T>(CallScope(), Call(HttpMethod::Put, std::move(uri), std::move(serializedParameters)));
    }

protected:
    virtual Task<ServiceResponse<JsonValue>> Call(HttpMethod method, std::string uri, std::string body) = 0;

    // What calls end with.
    virtual const Scope& CallScope() const = 0;

    template <class T>
    static Task<ServiceResponse<T>> ReadReply(const Scope&, Task<ServiceResponse<JsonValue>> call) {
        const ServiceResponse<JsonValue> reply = co_await call;
        if (reply.HasError()) co_return Error(reply.ErrorCode);
        co_return Ok(reply.Response.IsNull() ? T() : FromJsonValue<T>(reply.Response));
    }
};

} // namespace vallowyn
