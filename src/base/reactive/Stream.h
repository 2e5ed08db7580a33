#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/async/FrameLoop.h"
#include "base/reactive/Event.h"

namespace vallowyn {

// Runs `connect` in a scope of its own, which ends with `owner`, with the subscription, or when it ends itself.
Subscription ConnectStream(const Scope& owner, const std::function<void(Scope& connection)>& connect);

// The values of an event or a property, filtered or combined on their way to a handler. Nothing happens until
// Subscribe, and each subscription has its own state.
//
//     Observe(broker.Receive<ZoneUnlocked>()).Where(IsLastZone).First().Subscribe(*this, [this] { Celebrate(); });
template <class T>
class Stream {
public:
    using Handler = std::function<void(const T&)>;
    using Source = std::function<void(Scope& connection, Handler)>;

    explicit Stream(Source source) : _source(std::move(source)) {}

    template <class Callback>
    Subscription Subscribe(const Scope& owner, Callback handler) const {
        return ConnectStream(owner, [&](Scope& connection) {
            _source(connection,
                    [handler = std::move(handler)](const T& value) mutable { CallHandler(handler, value); });
        });
    }

    Stream Where(std::function<bool(const T&)> accepts) const {
        return Stream([source = _source, accepts](Scope& connection, Handler next) {
            source(connection, [accepts, next](const T& value) {
                if (accepts(value)) next(value);
            });
        });
    }

    // Only the first value, even if its handler causes another.
    Stream First() const {
        return Stream([source = _source](Scope& connection, Handler next) {
            ConnectStream(connection, [&](Scope& untilFirst) {
                source(untilFirst, [&untilFirst, next](const T& value) {
                    untilFirst.EndScope();
                    next(value);
                });
            });
        });
    }

    // A value passes once `seconds` of frame time have gone by without another.
    Stream Debounce(double seconds) const {
        return Stream([source = _source, seconds](Scope& connection, Handler next) {
            source(connection, [&connection, seconds, next, timer = Subscription()](const T& value) mutable {
                timer.Cancel();
                timer = After(connection, seconds, [next, value] { next(value); });
            });
        });
    }

    // The latest values of both streams whenever either has a new one, from the moment that each has had one.
    template <class U>
    Stream<std::pair<T, U>> CombineLatest(Stream<U> other) const {
        return Stream<std::pair<T, U>>([source = _source, other](Scope& connection, auto next) {
            const auto latest = std::make_shared<std::pair<std::optional<T>, std::optional<U>>>();
            const auto report = [latest, next] {
                if (latest->first && latest->second) next({*latest->first, *latest->second});
            };
            source(connection, [latest, report](const T& value) {
                latest->first = value;
                report();
            });
            other.Subscribe(connection, [latest, report](const U& value) {
                latest->second = value;
                report();
            });
        });
    }

private:
    Source _source;
};

// The stream of an event or a property, which must still exist when the stream is subscribed to.
template <class T>
Stream<T> Observe(const Event<T>& event) {
    return Stream<T>([&event](Scope& connection, auto next) { event.Subscribe(connection, std::move(next)); });
}

template <class Property, class T = typename Property::ValueType>
Stream<T> Observe(const Property& property) {
    return Stream<T>([&property](Scope& connection, auto next) { property.Subscribe(connection, std::move(next)); });
}

} // namespace vallowyn
