/*
 * Sends requests to the tree platform and turns their outcome into results. Authenticate must
 * succeed first: it stores the base address and the user that Call needs for later requests. Both
 * go through Send, which adds the headers and returns the reply as plain text, to be decoded by
 * the templates in the header.
 */
#include "impact/platform/TovrelPlatformAPI.h"

#include <utility>

#include <fmt/format.h>

#include "base/text/Strings.h"
#include "base/text/Utf.h"
#include "contracts/backend/IBackendManager.h"
#include "core/config/GameConfig.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"
#include "sdk/Fetch.h"

namespace vallowyn {

namespace TovrelPlatform {
namespace {

constexpr Logger TovrelPlatformAPILog("TovrelPlatform");

// The platform takes nothing else.
std::string ToAscii(std::string_view text) {
    // Works by code point rather than by byte, so a character of several bytes becomes a single
    // question mark: "café" gives "caf?".
    std::string ascii;
    for (const char32_t character : DecodeUtf8(text)) ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return ascii;
}

// Text that cannot be parsed gives null, so that Authenticate can treat it like any other reply
// without a user.
std::shared_ptr<AuthenticatedUserModel> TryReadUser(std::string_view reply) {
    try {
        return JsonConverter::Deserialize<std::shared_ptr<AuthenticatedUserModel>>(reply);
    } catch (const JsonError&) {
        return nullptr;
    }
}

// The platform lets in only the player whom the game's own sign-in vouches for, which its token proves.
TovrelPlatformAPI::TextMap SignInProof() {
    // Without a backend the login is still sent, only without this header.
    const auto* backend = ServiceLocator::Get<IBackendManager>();
    if (!backend) return {};
    TovrelPlatformAPI::TextMap proof;
    proof["x-client-auth"] = backend->GetIdToken();
    return proof;
}

} // namespace

// Defined here so that the ServiceResponse template can log without its header needing the Logger.
void WarnOfError(std::string_view errorCode, std::string_view errorData) {
    TovrelPlatformAPILog.Warn("{}: {}", errorCode, errorData);
}

Task<ServiceResponse<std::shared_ptr<AuthenticatedUserModel>>> TovrelPlatformAPI::Authenticate(std::string userId) {
    using Result = ServiceResponse<std::shared_ptr<AuthenticatedUserModel>>;
    const GameConfig& config = GameConfig::Get();
    // Later calls reuse this address, so a changed configuration takes effect at the next login.
    _url = config.GetTovrelPlatformConnectionUrl();

    const std::string url = fmt::format("{}/user/{}/customer/{}", _url, PercentEncode(userId),
                                        PercentEncode(config.GetTovrelPlatformCustomerId()));
    // Goes straight to Send, because Call refuses to work until a user is known.
    const auto reply = co_await Send(HttpMethod::Post, url, {}, SignInProof());
    // Built by hand rather than with Result::Error, since Send has already logged this failure.
    if (reply.HasError()) co_return Result{reply.ResponseCode, nullptr, reply.ErrorCode};

    // This reply alone is the bare user, with no envelope.
    const auto user = TryReadUser(reply.Response);
    // An empty id is refused because the id becomes the login header of each later request.
    if (!user || user->Id.empty()) co_return Result::Error(fmt::format("Failed to authenticate: {}.", reply.Response));
    _authenticatedUser = user;
    co_return Result::Ok(user);
}

Task<ServiceResponse<std::string>> TovrelPlatformAPI::Call(HttpMethod method, std::string uri, TextMap body,
                                                           TextMap headers) {
    // Refused before anything is sent.
    if (!_authenticatedUser) {
        co_return ServiceResponse<std::string>::Error(EnumName(ErrorCodes::NotAuthenticated),
                                                      "Call .Instance.Authenticate before making API requests.");
    }
    co_return co_await Send(method, fmt::format("{}/{}", _url, uri), std::move(body), std::move(headers));
}

Task<ServiceResponse<std::string>> TovrelPlatformAPI::Send(HttpMethod method, std::string url, TextMap body,
                                                           TextMap headers) {
    TextMap allHeaders;
    // Absent on the first login. A repeated login still carries the earlier user's id.
    if (_authenticatedUser) allHeaders["x-tvl-auth"] = _authenticatedUser->Id;
    allHeaders["Content-Type"] = "application/json";
    allHeaders["accept"] = "application/json";
    // Copied last, so a caller's header replaces a default of the same name.
    for (const auto& [name, value] : headers) allHeaders[name] = value;

    HttpRequest request{.Method = method, .Url = std::move(url), .Headers = {allHeaders.begin(), allHeaders.end()}};
    // A body passed with any other method is dropped.
    if (method == HttpMethod::Post) request.Body = ToAscii(JsonConverter::Serialize(body));

    const HttpResponse response = co_await Fetch(*this, _http, std::move(request));
    if (response.Failed())
        co_return ServiceResponse<std::string>::Error(EnumName(ErrorCodes::ApiError), response.Error);
    // Ok means only that the fetch did not fail. An error that the platform reports inside its
    // envelope appears once ReadReply decodes the text.
    co_return ServiceResponse<std::string>::Ok(response.Body);
}

} // namespace TovrelPlatform

} // namespace vallowyn
