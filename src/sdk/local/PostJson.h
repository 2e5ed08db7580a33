#pragma once

#include <string>
#include <utility>

#include "base/async/Task.h"
#include "base/json/Json.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

// Sends a JSON body to the local server, with the token if there is one. Ending the owner cancels the task.
inline Task<HttpResponse> PostJson(Scope& owner, IHttpClient& http, std::string url, const JsonValue& body,
                                   std::string token = {}) {
    HttpRequest request{HttpMethod::Post, std::move(url), {{"Content-Type", "application/json"}}, body.Dump()};
    if (!token.empty()) request.Headers.emplace_back("x-client-auth", std::move(token));

    const TaskSource<HttpResponse> reply;
    http.Send(owner, std::move(request), [reply](HttpResponse response) { reply.SetResult(std::move(response)); });
    return reply.GetTask();
}

} // namespace vallowyn
