#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/async/Task.h"
#include "base/collections/OrderedMap.h"
#include "base/json/Serialization.h"
#include "contracts/impact/ProjectModels.h"
#include "impact/platform/TovrelResponse.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

namespace TovrelPlatform {

// The transport to the tree platform. It has a login of its own, and neither retries nor times out. Every failure is an
// answer, never a failed task.
class TovrelPlatformAPI final : public Scope {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, ApiError, NotAuthenticated);
    using TextMap = OrderedMap<std::string, std::string>;

    TovrelPlatformAPI(const Scope& owner, IHttpClient& http) : Scope(&owner), _http(http) {}

    // A login carries the token of the game's own sign-in, as proof of whose it is. One that fails leaves the earlier
    // one in use.
    Task<ServiceResponse<std::shared_ptr<AuthenticatedUserModel>>> Authenticate(std::string userId);

    // Percent-encode each id that goes into a path.
    template <class T>
    Task<ServiceResponse<T>> Get(std::string uri, TextMap headers = {}) {
        co_return ReadReply<T>(co_await Call(HttpMethod::Get, std::move(uri), {}, std::move(headers)));
    }

    // Asked for a string, this answers the reply as it is.
    template <class T>
    Task<ServiceResponse<T>> Post(std::string uri, TextMap body = {}, TextMap headers = {}) {
        const auto reply = co_await Call(HttpMethod::Post, std::move(uri), std::move(body), std::move(headers));
        if constexpr (std::is_same_v<T, std::string>) {
            co_return reply;
        } else {
            co_return ReadReply<T>(reply);
        }
    }

private:
    Task<ServiceResponse<std::string>> Call(HttpMethod method, std::string uri, TextMap body, TextMap headers);
    Task<ServiceResponse<std::string>> Send(HttpMethod method, std::string url, TextMap body, TextMap headers);

    template <class T>
    static ServiceResponse<T> ReadReply(const ServiceResponse<std::string>& reply) {
        if (reply.HasError() || reply.Response.empty()) return {reply.ResponseCode, T(), reply.ErrorCode};
        try {
            return FromJson<ServiceResponse<T>>(reply.Response);
        } catch (const JsonError& error) {
            return ServiceResponse<T>::Error(EnumName(ErrorCodes::ApiError), error.what());
        }
    }

    IHttpClient& _http;
    std::string _url;
    std::shared_ptr<AuthenticatedUserModel> _authenticatedUser;
};

} // namespace TovrelPlatform

} // namespace vallowyn
