/*
 * Turns a callback-based HTTP exchange into an awaitable task, and checks and splits web addresses
 * by plain text scanning.
 */
#include "sdk/Fetch.h"

#include <algorithm>
#include <utility>

#include "base/text/Strings.h"

namespace vallowyn {

Task<HttpResponse> Fetch(const Scope&, IHttpClient& http, HttpRequest request) {
    // Lives in the coroutine's frame, so destroying the coroutine also ends the scope given to
    // Send.
    Scope exchange;
    const TaskSource<HttpResponse> reply;
    http.Send(exchange, std::move(request), [reply](HttpResponse response) { reply.SetResult(std::move(response)); });
    co_return co_await reply.GetTask();
}

bool IsWebAddress(std::string_view url) {
    const bool isWeb = StartsWithIgnoreCase(url, "https://") || StartsWithIgnoreCase(url, "http://");
    // Unsigned, so that bytes from 0x80 up don't compare as negative and count as blanks.
    return isWeb && std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' ' || byte == 0x7F; });
}

WebAddress SplitWebAddress(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));

    std::string_view host;
    if (const std::size_t schemeEnd = url.find("://"); schemeEnd != std::string_view::npos) {
        url.remove_prefix(schemeEnd + 3);
        host = url.substr(0, url.find('/'));
        url.remove_prefix(host.size());

        // Credentials come before the host and the port after it; an IPv6 address has colons of its own.
        host.remove_prefix(host.rfind('@') + 1);
        // "[::1]:80" becomes "[::1]", while "[::1]" stays whole; without a colon, rfind gives npos
        // and substr keeps everything.
        if (!host.ends_with(']')) host = host.substr(0, host.rfind(':'));
    }
    return {std::string(host), url.empty() ? "/" : std::string(url)};
}

} // namespace vallowyn
