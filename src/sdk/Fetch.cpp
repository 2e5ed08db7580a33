#include "sdk/Fetch.h"

#include <utility>

#include "base/text/Strings.h"

namespace vallowyn {

Task<HttpResponse> Fetch(const Scope&, IHttpClient& http, HttpRequest request) {
    Scope exchange;
    const TaskSource<HttpResponse> reply;
    http.Send(exchange, std::move(request), [reply](HttpResponse response) { reply.SetResult(std::move(response)); });
    co_return co_await reply.GetTask();
}

bool IsWebAddress(std::string_view url) {
    return StartsWithIgnoreCase(url, "http://") || StartsWithIgnoreCase(url, "https://");
}

} // namespace vallowyn
