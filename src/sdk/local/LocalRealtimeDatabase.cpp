#include "sdk/local/LocalRealtimeDatabase.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/async/Waits.h"
#include "sdk/AuthClient.h"
#include "sdk/local/PostJson.h"

namespace vallowyn {
namespace {

constexpr int NothingNew = 204;
constexpr int TokenRefused = 401;
constexpr int VersionChanged = 409;

constexpr int MaxTransactionTries = 25;
constexpr double FirstRetryMs = 1000;
constexpr double LongestRetryMs = 16'000;

RealtimeValue TextOf(const JsonValue& node) {
    return node.IsNull() ? RealtimeValue() : node.Dump();
}

// The server never succeeds with anything but an object, so an empty or cut reply is a failure too.
JsonValue ReplyOf(const HttpResponse& response) {
    if (response.Failed()) throw std::runtime_error("The realtime database failed: " + response.Message());
    auto reply = JsonValue::TryParse(response.Body);
    if (!reply || !reply->IsObject()) throw std::runtime_error("The realtime database's reply is incomplete");
    return *std::move(reply);
}

} // namespace

// Turns the successive states of one node into events.
class LocalRealtimeDatabase::Listener {
public:
    Listener(const Scope& owner, std::string path, RealtimeHandlers handlers)
        : Path(std::move(path)), _owner(owner.WatchScope()), _handlers(std::move(handlers)) {}

    // News without a value says that the node is closed to this player. Should it open again, events go on from here.
    void Hear(const JsonValue& news) {
        Version = news["version"].AsString();
        const JsonValue* node = news.Find("value");
        if (!node || _seen == *node) return;
        const JsonValue before = std::exchange(_seen, *node).value_or(JsonValue());

        for (const auto& [key, child] : ChildrenOf(before))
            if (!node->Contains(key)) Tell(_handlers.ChildRemoved, key, child);
        for (const auto& [key, child] : ChildrenOf(*node))
            if (before[key] != child)
                Tell(before.Contains(key) ? _handlers.ChildChanged : _handlers.ChildAdded, key, child);
        if (_handlers.ValueChanged) Call([&] { _handlers.ValueChanged(TextOf(*node)); });
    }

    const std::string Path;
    std::string Version; // empty until the first news

private:
    static const JsonObject& ChildrenOf(const JsonValue& node) {
        static const JsonObject none;
        return node.IsObject() ? node.AsObject() : none;
    }

    void Tell(const decltype(RealtimeHandlers::ChildAdded)& handler, const std::string& key, const JsonValue& child) {
        if (handler) Call([&] { handler(key, child.Dump()); });
    }

    // Any handler may end the owner, or fail; neither may cost another listener its events.
    void Call(const std::function<void()>& handler) const {
        try {
            if (_owner.IsAlive()) handler();
        } catch (...) {
            LogException("A listener of " + Path + " failed");
        }
    }

    Lifetime _owner;
    RealtimeHandlers _handlers;
    std::optional<JsonValue> _seen;
};

Task<RealtimeValue> LocalRealtimeDatabase::Read(std::string path, RealtimeQuery query) {
    JsonValue request = JsonObject{{"path", path}};
    if (query.OrderByChild) request.Set("orderBy", *query.OrderByChild);
    if (query.StartAt) request.Set("startAt", *query.StartAt);
    if (query.EndAt) request.Set("endAt", *query.EndAt);
    if (query.EqualTo) request.Set("equalTo", *query.EqualTo);
    if (query.LimitToLast) request.Set("limitToLast", *query.LimitToLast);
    const JsonValue reply = co_await Fetch(std::move(request));
    co_return TextOf(reply["value"]);
}

Task<void> LocalRealtimeDatabase::Write(std::string path, RealtimeValue value) {
    ReplyOf(co_await Store(JsonObject{{"path", path}, {"value", value ? JsonValue::Parse(*value) : JsonValue()}}));
}

Task<void> LocalRealtimeDatabase::RunTransaction(std::string path,
                                                 std::function<std::string(const RealtimeValue&)> update) {
    for (int tries = 1;; ++tries) {
        const JsonValue present = co_await Fetch(JsonObject{{"path", path}});
        const JsonValue value = JsonValue::Parse(update(TextOf(present["value"])));
        const HttpResponse response =
            co_await Store(JsonObject{{"path", path}, {"value", value}, {"ifVersion", present["version"]}});
        if (response.Status == VersionChanged && tries < MaxTransactionTries) continue;
        ReplyOf(response);
        co_return;
    }
}

// Keys sort by age. The user's id keeps two players apart within one millisecond.
std::string LocalRealtimeDatabase::NewChildKey() {
    return fmt::format("{:013}-{:09}-{}", FrameLoop::Current().WallTimeMs(), ++_keyCount,
                       _auth.CurrentUser().value_or(AuthUser()).UserId);
}

void LocalRealtimeDatabase::Listen(Scope& owner, std::string path, RealtimeHandlers handlers) {
    const auto listener = std::make_shared<Listener>(owner, std::move(path), std::move(handlers));
    _listeners.push_back(listener);

    // The request that is being held knows nothing of the new listener.
    _polling.Clear();
    KeepListening(_polling, *this).Detach();

    owner.AtScopeEnd(Guard([this, listener] {
        std::erase(_listeners, listener);
        if (_listeners.empty()) _polling.Clear();
    }));
}

Task<HttpResponse> LocalRealtimeDatabase::Post(Scope& owner, LocalRealtimeDatabase& database, std::string route,
                                               JsonValue body) {
    for (bool isRetry = false;; isRetry = true) {
        const std::string token = co_await database._auth.GetIdToken(/*forceRefresh=*/isRetry);
        const HttpResponse response = co_await PostJson(owner, database._http, database._baseUrl + route, body, token);
        if (isRetry || response.Status != TokenRefused) co_return response;
    }
}

Task<JsonValue> LocalRealtimeDatabase::Fetch(JsonValue request) {
    co_await _writesDone.Settled();
    co_return ReplyOf(co_await Post(*this, *this, "read", std::move(request)));
}

Task<HttpResponse> LocalRealtimeDatabase::Store(JsonValue request) {
    // Should this write end in an exception, its turn is cancelled, which lets the next one go as well.
    const TaskSource<void> turn;
    ++_writeCount;
    co_await std::exchange(_writesDone, turn.GetTask()).Settled();
    const HttpResponse response = co_await Post(*this, *this, "write", std::move(request));
    turn.SetResult();
    co_return response;
}

// A lost connection is no error here: the game's own calls report it, and listeners catch up once it is back.
Task<void> LocalRealtimeDatabase::KeepListening(Scope& polling, LocalRealtimeDatabase& database) {
    co_await NextFrame(); // Listeners come in bursts.
    for (double retryMs = FirstRetryMs;;) {
        const Task<void> round = HearNews(polling, database);
        co_await round.Settled();
        if (round.Failure()) {
            co_await Delay(retryMs, FrameTime::Unscaled);
            retryMs = std::min(2 * retryMs, LongestRetryMs);
        } else {
            retryMs = FirstRetryMs;
        }
    }
}

Task<void> LocalRealtimeDatabase::HearNews(Scope& polling, LocalRealtimeDatabase& database) {
    const std::uint64_t writesBefore = database._writeCount;
    co_await database._writesDone.Settled();

    // Where the listeners of one path differ in what they know, it is asked for afresh.
    const Listeners listeners = database._listeners;
    JsonObject versions;
    for (const auto& listener : listeners) {
        const auto [entry, isFirst] = versions.try_emplace(listener->Path, listener->Version);
        if (!isFirst && entry->second.AsString() != listener->Version) entry->second = "";
    }
    const HttpResponse response = co_await Post(polling, database, "listen", JsonObject{{"versions", versions}});

    // News that crossed a write of our own could put an older value over what the game has just set.
    if (response.Status == NothingNew || database._writeCount != writesBefore) co_return;
    const JsonValue changes = ReplyOf(response);
    for (const auto& listener : listeners)
        if (const JsonValue* news = changes.Find(listener->Path)) listener->Hear(*news);
}

} // namespace vallowyn
