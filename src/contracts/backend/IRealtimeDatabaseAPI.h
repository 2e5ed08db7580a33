#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/async/Task.h"
#include "base/json/Serialization.h"
#include "base/reactive/Property.h"
#include "sdk/RealtimeDatabase.h"

namespace vallowyn {

// What to call when a node's children change; any may be empty. A removed child comes with its last value.
template <class T>
struct RealtimeListeners {
    std::function<void(T)> OnAdded;
    std::function<void(T)> OnRemoved;
    std::function<void(T)> OnUpdated;
};

// The game's door to the realtime database, in terms of its own models.
//
// A path has one listener, which hears what is there already and then every change. It ends with its owner, when the
// path is cleared, or when someone listens there again. A listen's task is its first read; if that fails, the task
// does, and the listener stays. Other operations never fail their task: they log, and answer nothing or false.
class IRealtimeDatabaseAPI {
public:
    virtual ~IRealtimeDatabaseAPI() = default;

    // A missing node reads as an empty T, and only a failed read as nothing. A limit keeps the last children by key,
    // up to `endAt` if that is given.
    template <class T>
    Task<std::optional<T>> Get(std::string path, std::string endAt = {}, int limit = 0) {
        RealtimeQuery query;
        if (!endAt.empty() || limit >= 1) query.LimitToLast = limit;
        if (!endAt.empty()) query.EndAt = std::move(endAt);
        return Read<T>(CallScope(), std::move(path), std::move(query));
    }

    // These two answer a map from key to child.
    template <class T>
    Task<std::optional<T>> GetByValue(std::string path, std::string childPath, std::string value, int limit) {
        return Read<T>(CallScope(), std::move(path),
                       {.OrderByChild = std::move(childPath), .EqualTo = std::move(value), .LimitToLast = limit});
    }

    template <class T>
    Task<std::optional<T>> GetByTime(std::string path, std::string utcTimePath, double utcTime, int limit) {
        return Read<T>(CallScope(), std::move(path),
                       {.OrderByChild = std::move(utcTimePath), .StartAt = utcTime, .LimitToLast = limit});
    }

    virtual Task<std::optional<std::string>> GetRaw(std::string path) = 0;

    // A value that has no JSON form writes nothing, like a write that the database refuses.
    template <class T>
    Task<bool> Set(std::string path, const T& toSerialize) {
        std::optional<std::string> json = Serialize(path, toSerialize);
        if (!json) return CompletedTask(false);
        return SetRaw(std::move(path), *std::move(json));
    }

    // Writes under a new key.
    template <class T>
    Task<bool> Push(std::string path, const T& toSerialize) {
        std::optional<std::string> json = Serialize(path, toSerialize);
        if (!json) return CompletedTask(false);
        return PushRaw(std::move(path), *std::move(json));
    }

    virtual Task<bool> Unset(std::string path) = 0;
    virtual Task<bool> Increment(std::string path, int count, int defaultIfNotFound) = 0;

    // Calls nothing while the node does not exist.
    template <class T>
    Task<std::optional<T>> Listen(const Scope& owner, std::string path, std::function<void(T)> onUpdate) {
        const RealtimeValue first = co_await ListenToValue(owner, std::move(path), Reading(std::move(onUpdate)));
        if (!first) co_return std::nullopt;
        co_return FromJson<T>(*first);
    }

    // Keeps the property equal to the node, once the task has ended. A missing node leaves it as it is.
    template <class T>
    Task<> Bind(const Scope& owner, std::string path, ModelProperty<T>& bindTo) {
        return BindToValue(owner, std::move(path), Reading<T>([&bindTo](T value) { bindTo.Set(std::move(value)); }));
    }

    void Unbind(const std::string& path) { ClearReference(path); }

    // These two answer the JSON of the whole node. The limit is not applied: every child is reported.
    template <class T>
    Task<RealtimeValue> LimitedListen(const Scope& owner, std::string path, int /*limit*/,
                                      std::function<void(T)> onUpdate) {
        return ListenChild<T>(owner, std::move(path), {.OnAdded = std::move(onUpdate)});
    }

    template <class T>
    Task<RealtimeValue> ListenChild(const Scope& owner, std::string path, RealtimeListeners<T> listeners) {
        return ListenToChildren(owner, std::move(path),
                                {Reading(std::move(listeners.OnAdded)), Reading(std::move(listeners.OnRemoved)),
                                 Reading(std::move(listeners.OnUpdated))});
    }

    virtual void ClearReference(const std::string& path) = 0;
    virtual void ClearAllReferences() = 0;

protected:
    using JsonHandler = std::function<void(const std::string&)>;

    virtual Task<RealtimeValue> ReadRaw(std::string path, RealtimeQuery query) = 0;
    virtual Task<bool> SetRaw(std::string path, std::string json) = 0;
    virtual Task<bool> PushRaw(std::string path, std::string json) = 0;
    virtual Task<RealtimeValue> ListenToValue(const Scope& owner, std::string path, JsonHandler onUpdate) = 0;
    virtual Task<> BindToValue(const Scope& owner, std::string path, JsonHandler onUpdate) = 0;
    virtual Task<RealtimeValue> ListenToChildren(const Scope& owner, std::string path,
                                                 RealtimeListeners<const std::string&> listeners) = 0;

    // What reads end with.
    virtual const Scope& CallScope() const = 0;
    virtual void LogFailure(std::exception_ptr failure) const = 0;
    virtual void LogFailedWrite(const std::string& path, const std::string& value,
                                std::exception_ptr failure) const = 0;

private:
    template <class T>
    std::optional<std::string> Serialize(const std::string& path, const T& value) const {
        try {
            return ToJson(value);
        } catch (...) {
            const ValueRef shown = ValueRef::Of(value);
            LogFailedWrite(path, shown.To<std::string>().value_or(shown.Type().Name()), std::current_exception());
            return std::nullopt;
        }
    }

    template <class T>
    static JsonHandler Reading(std::function<void(T)> handler) {
        if (!handler) return {};
        return [handler = std::move(handler)](const std::string& json) { handler(FromJson<T>(json)); };
    }

    template <class T>
    static T Empty() {
        if constexpr (requires { typename T::weak_type; }) {
            return std::make_shared<typename T::element_type>();
        } else {
            return T();
        }
    }

    template <class T>
    Task<std::optional<T>> Read(const Scope&, std::string path, RealtimeQuery query) {
        try {
            const RealtimeValue json = co_await ReadRaw(std::move(path), std::move(query));
            co_return json ? FromJson<T>(*json) : Empty<T>();
        } catch (...) {
            LogFailure(std::current_exception());
            co_return std::nullopt;
        }
    }
};

} // namespace vallowyn
