#pragma once

#include <string_view>

#include "base/async/Task.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

// One exchange as a task. Ending the owner cancels it.
Task<HttpResponse> Fetch(const Scope& owner, IHttpClient& http, HttpRequest request);

// Whether an address is http or https. One that came from outside could as well name a local file.
bool IsWebAddress(std::string_view url);

} // namespace vallowyn
