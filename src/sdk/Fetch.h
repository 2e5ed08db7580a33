#pragma once

#include <string>
#include <string_view>

#include "base/async/Task.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

// One exchange as a task. Ending the owner cancels it.
Task<HttpResponse> Fetch(const Scope& owner, IHttpClient& http, HttpRequest request);

// Whether an address is http or https, with no blank or control character. One that came from outside could as well
// name a local file.
bool IsWebAddress(std::string_view url);

struct WebAddress {
    std::string Host;
    std::string Path; // without query and fragment, and never empty
};

// A text without a scheme is taken for a path.
WebAddress SplitWebAddress(std::string_view url);

} // namespace vallowyn
