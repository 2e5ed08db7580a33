#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/async/Subscription.h"

namespace vallowyn {

// The listeners of an event, whatever it carries.
//
// Delivery is synchronous and in the order of subscription. A handler may raise the event again, subscribe (the new
// listener hears only later values), unsubscribe anyone, destroy the event, or throw (that is logged, and the others
// are still told). Listeners belong to one event: a copy of it starts with none, and assignment keeps its own.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) noexcept {}
    EventBase& operator=(const EventBase&) noexcept { return *this; }
    ~EventBase();

    std::size_t ListenerCount() const;

protected:
    using Handler = std::function<void(const void* payload)>;

    Subscription AddListener(const Scope& owner, Handler handler) const;
    void Deliver(const void* payload, bool toNewestOnly = false) const;

private:
    class Listener;
    struct Channel;

    mutable std::shared_ptr<Channel> _channel;
};

// Calls a handler with an event's values, or with none if it takes none.
template <class Handler, class... Values>
void CallHandler(Handler& handler, const Values&... values) {
    if constexpr (std::is_invocable_v<Handler&, const Values&...>) {
        handler(values...);
    } else {
        handler();
    }
}

// Something that happens, with the values that describe it.
//
//     Event<int> LevelReached;
//     LevelReached.Subscribe(*this, [this](int level) { ... });
//     LevelReached.Raise(4);
template <class... Values>
class Event : public EventBase {
public:
    template <class Callback>
    Subscription Subscribe(const Scope& owner, Callback handler) const {
        return AddListener(owner, [handler = std::move(handler)](const void* payload) mutable {
            Unpack(handler, *static_cast<const Payload*>(payload), std::index_sequence_for<Values...>());
        });
    }

    void Raise(const Values&... values) const {
        const Payload payload(values...);
        Deliver(&payload);
    }

    // Subscribes, and tells the new listener alone of `values` straight away.
    template <class Callback>
    Subscription SubscribeAndReplay(const Scope& owner, Callback handler, const Values&... values) const {
        const Subscription subscription = Subscribe(owner, std::move(handler));
        const Payload payload(values...);
        if (subscription.IsActive()) Deliver(&payload, /*toNewestOnly=*/true);
        return subscription;
    }

private:
    using Payload = std::tuple<const Values&...>;

    template <class Callback, std::size_t... Indices>
    static void Unpack(Callback& handler, [[maybe_unused]] const Payload& payload, std::index_sequence<Indices...>) {
        CallHandler(handler, std::get<Indices>(payload)...);
    }
};

} // namespace vallowyn
