#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/async/Scope.h"
#include "sdk/HttpClient.h"
#include "sdk/RealtimeDatabase.h"

namespace vallowyn {

class IAuthClient;
class JsonValue;

// The local server's realtime tree.
//
// Writes go out one at a time, in order, and neither a read nor a listener sees a state from before an earlier write.
// All listeners share one request, which the server holds until it has news: while nothing changes, nothing runs.
class LocalRealtimeDatabase final : public IRealtimeDatabase, public Scope {
public:
    LocalRealtimeDatabase(IHttpClient& http, IAuthClient& auth, std::string baseUrl)
        : _http(http), _auth(auth), _baseUrl(std::move(baseUrl)) {}

    Task<RealtimeValue> Read(std::string path, RealtimeQuery query) override;
    Task<void> Write(std::string path, RealtimeValue value) override;
    Task<void> RunTransaction(std::string path, std::function<std::string(const RealtimeValue&)> update) override;
    std::string NewChildKey() override;
    void Listen(Scope& owner, std::string path, RealtimeHandlers handlers) override;

private:
    class Listener;
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    Task<JsonValue> Fetch(JsonValue request);
    Task<HttpResponse> Store(JsonValue request);

    // Static, so that they end with the scope they are given and not with the database.
    static Task<HttpResponse> Post(Scope& owner, LocalRealtimeDatabase& database, std::string route, JsonValue body);
    static Task<void> KeepListening(Scope& polling, LocalRealtimeDatabase& database);
    static Task<void> HearNews(Scope& polling, LocalRealtimeDatabase& database);

    IHttpClient& _http;
    IAuthClient& _auth;
    std::string _baseUrl;
    Task<void> _writesDone = CompletedTask();
    std::uint64_t _writeCount = 0;
    std::uint64_t _keyCount = 0;
    Listeners _listeners;
    SubscriptionGroup _polling{*this};
};

} // namespace vallowyn
