/*
 * Passes JSON text between callers and the database. Failures of GetRaw and of the writes end as a
 * log line and an empty or false result, while ReadRaw and the reads behind listeners let their
 * exceptions through to the caller. The listening methods first register through ReplaceListener,
 * which keeps one scope per path, and then read the path once. Dropping that scope ends the
 * listener, so clearing a path, listening to it again and ending this object all work through the
 * same map.
 */
#include "backend/hosted/RealtimeDatabaseAPI.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "base/Log.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger RealtimeDatabaseAPILog("RealtimeDatabaseAPI");

using JsonCallback = std::function<void(const std::string&)>;

RealtimeHandlers WhileNodeExists(JsonCallback onUpdate) {
    return {.ValueChanged = [onUpdate = std::move(onUpdate)](const RealtimeValue& node) {
        // A missing node is swallowed here, so the handler is not told when a value is deleted.
        if (node && onUpdate) onUpdate(*node);
    }};
}

decltype(RealtimeHandlers::ChildAdded) IgnoringKey(JsonCallback handler) {
    // An empty handler stays empty. Wrapped in a lambda it would look as if it were set, and would
    // throw std::bad_function_call when called.
    if (!handler) return {};
    return [handler = std::move(handler)](const std::string&, const std::string& json) { handler(json); };
}

} // namespace

RealtimeDatabaseAPI::RealtimeDatabaseAPI(IRealtimeDatabase& db) : _db(db) {
    // A scope can be ended by a call before it is destroyed, so the listeners are dropped then and
    // not left to the destructor.
    AtScopeEnd([this] { ClearAllReferences(); });
}

Task<RealtimeValue> RealtimeDatabaseAPI::ReadRaw(std::string path, RealtimeQuery query) {
    return _db.Read(std::move(path), std::move(query));
}

Task<std::optional<std::string>> RealtimeDatabaseAPI::GetRaw(std::string path) {
    try {
        co_return co_await _db.Read(std::move(path), {});
    } catch (...) {
        LogFailure(std::current_exception());
        co_return std::nullopt;
    }
}

Task<bool> RealtimeDatabaseAPI::SetRaw(std::string path, std::string json) {
    try {
        // The json is not moved into the write, because the catch block still needs it for the
        // log.
        co_await _db.Write(path, json);
        co_return true;
    } catch (...) {
        LogFailedWrite(path, json, std::current_exception());
        co_return false;
    }
}

Task<bool> RealtimeDatabaseAPI::PushRaw(std::string path, std::string json) {
    // The key is made here and not returned. With path "a/b" and key "k1" the text goes to
    // "a/b/k1".
    return Succeeds(_db.Write(path + "/" + _db.NewChildKey(), std::move(json)));
}

Task<bool> RealtimeDatabaseAPI::Unset(std::string path) {
    return Succeeds(_db.Write(std::move(path), std::nullopt));
}

Task<bool> RealtimeDatabaseAPI::Increment(std::string path, int count, int defaultIfNotFound) {
    return Succeeds(_db.RunTransaction(std::move(path), [=](const RealtimeValue& current) {
        // The sum is made inside the transaction from the value it is given, as a separate read
        // and write could lose a change made in between. The default is a starting point and not
        // the result: with a count of 3 and a default of 10, a stored 5 becomes 8 and a missing
        // node becomes 13.
        const std::int64_t value = current ? JsonValue::Parse(*current).AsInt64() : defaultIfNotFound;
        return std::to_string(value + count);
    }));
}

Task<bool> RealtimeDatabaseAPI::Succeeds(Task<> write) {
    try {
        co_await write;
        co_return true;
    } catch (...) {
        LogFailure(std::current_exception());
        co_return false;
    }
}

Task<RealtimeValue> RealtimeDatabaseAPI::ListenToValue(const Scope& owner, std::string path, JsonHandler onUpdate) {
    // Listening starts before the read, so a change that falls between the two is not missed. The
    // path is moved only in the later call.
    ReplaceListener(owner, path, WhileNodeExists(std::move(onUpdate)));
    return _db.Read(std::move(path), {});
}

Task<> RealtimeDatabaseAPI::BindToValue(const Scope& owner, std::string path, JsonHandler onUpdate) {
    // Shared, because the listener's callback goes on using the flag after this coroutine has
    // finished.
    const auto hasHeard = std::make_shared<bool>(false);
    const Lifetime listener = ReplaceListener(owner, path, WhileNodeExists([=](const std::string& json) {
                                                  *hasHeard = true;
                                                  onUpdate(json);
                                              }));

    // The read can be overtaken, by a newer value or by the property's being bound elsewhere.
    const RealtimeValue first = co_await _db.Read(std::move(path), {});
    // If the listener delivers 7 while the read is still bringing back 5, the flag is set and 5 is
    // dropped, so an old value cannot overwrite a newer one.
    if (first && listener.IsAlive() && !*hasHeard) onUpdate(*first);
}

Task<RealtimeValue> RealtimeDatabaseAPI::ListenToChildren(const Scope& owner, std::string path,
                                                          RealtimeListeners<const std::string&> listeners) {
    ReplaceListener(owner, path,
                    {.ChildAdded = IgnoringKey(std::move(listeners.OnAdded)),
                     .ChildChanged = IgnoringKey(std::move(listeners.OnUpdated)),
                     .ChildRemoved = IgnoringKey(std::move(listeners.OnRemoved))});
    return _db.Read(std::move(path), {});
}

Lifetime RealtimeDatabaseAPI::ReplaceListener(const Scope& owner, const std::string& path, RealtimeHandlers handlers) {
    // Once the scope has ended, its clean-up has already run and would not remove a listener that
    // is added now.
    if (HasScopeEnded()) return {};

    Owned<Scope>& listener = _listeners[path];
    // The assignment drops the scope of the path's former listener before the new one is
    // registered. The new scope hangs on the owner, so the listener also ends when the owner does.
    listener = MakeOwned<Scope>(&owner);
    _db.Listen(*listener, path, std::move(handlers));
    return listener->WatchScope();
}

void RealtimeDatabaseAPI::LogFailure(std::exception_ptr failure) const {
    RealtimeDatabaseAPILog.Error(MessageOf(failure));
}

void RealtimeDatabaseAPI::LogFailedWrite(const std::string& path, const std::string& value,
                                         std::exception_ptr failure) const {
    RealtimeDatabaseAPILog.Error("Failed to set data at path {} => {}.", path, value);
    LogFailure(std::move(failure));
}

} // namespace vallowyn
