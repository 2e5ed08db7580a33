#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "base/reactive/Event.h"

namespace vallowyn {

// Carries messages between parts of the game that do not know each other. A message reaches the subscribers of
// exactly its type, synchronously, under the rules of Event.
class MessageBroker {
public:
    static MessageBroker& Default();

    template <class Message>
    void Publish(const Message& message) {
        Receive<Message>().Raise(message);
    }

    template <class Message, class Callback>
    Subscription Subscribe(const Scope& owner, Callback handler) {
        return Receive<Message>().Subscribe(owner, std::move(handler));
    }

    template <class Message>
    const Event<Message>& Receive() {
        std::shared_ptr<EventBase>& event = EventFor(typeid(Message));
        if (!event) event = std::make_shared<Event<Message>>();
        return static_cast<const Event<Message>&>(*event);
    }

    // Over all types of message; a figure that must not grow when a screen is opened and closed.
    std::size_t ListenerCount() const;

private:
    std::shared_ptr<EventBase>& EventFor(std::type_index messageType);

    std::unordered_map<std::type_index, std::shared_ptr<EventBase>> _events;
};

} // namespace vallowyn
