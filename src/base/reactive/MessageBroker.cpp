/*
 * Keeps one event per message type, created on first use.
 */
#include "base/reactive/MessageBroker.h"

#include "base/Process.h"

namespace vallowyn {

MessageBroker& MessageBroker::Default() {
    return Process::Get<MessageBroker>();
}

std::size_t MessageBroker::ListenerCount() const {
    std::size_t count = 0;
    for (const auto& [type, event] : _events) count += event->ListenerCount();
    return count;
}

// A new type gets an empty slot, which Receive fills through the returned reference.
std::shared_ptr<EventBase>& MessageBroker::EventFor(std::type_index messageType) {
    return _events[messageType];
}

} // namespace vallowyn
