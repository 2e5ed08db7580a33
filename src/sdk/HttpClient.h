#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vallowyn {

class Scope;

enum class HttpMethod { Get, Post, Put };

inline const char* MethodName(HttpMethod method) {
    return method == HttpMethod::Get ? "GET" : method == HttpMethod::Post ? "POST" : "PUT";
}

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // Optional. Hears how much of the reply has arrived, from 0 to 1.
    std::function<void(float)> OnProgress;
};

// How an exchange ended.
struct HttpResponse {
    // 0 when no reply came.
    int Status = 0;
    std::string Body;

    // Empty when all went well. Contains "Cannot connect" for a refused or unreachable server and "Cannot resolve"
    // for an unknown host: callers recognise a lost connection by these words.
    std::string Error;

    // The transport gave the exchange up of its own accord, which is not the same as a failure.
    bool Cancelled = false;

    // A reply that came whole, whatever its status.
    static HttpResponse Received(int status, std::string body) {
        return {status, std::move(body), status >= 400 ? "HTTP status " + std::to_string(status) : ""};
    }

    bool Failed() const { return Status == 0 || Status >= 400; }
    std::string Message() const { return Body.empty() ? Error : Error + "\n" + Body; }
};

// Sends requests to http and https addresses, with certificates checked and no time limit of its own.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Answers once, on a later frame. Ending the owner cancels the exchange, and nothing is called afterwards.
    virtual void Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone) = 0;
};

} // namespace vallowyn
