#include "base/reactive/Event.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"

namespace vallowyn {

// What outlives the event while a delivery is under way. Ended listeners stay in place until no delivery is, so
// delivering needs neither a snapshot nor an allocation.
struct EventBase::Channel {
    void Sweep();

    std::vector<std::shared_ptr<Listener>> Listeners;
    std::size_t Ended = 0;
    int Deliveries = 0;
};

// One handler's place in its event and in its owner's scope.
class EventBase::Listener final : public CancellableWork {
public:
    Listener(Channel& channel, Handler handler) : _channel(channel), _handler(std::move(handler)) {}

    void Tell(const void* payload) {
        if (IsStopped()) return;
        ++_calls;
        try {
            _handler(payload);
        } catch (...) {
            LogException("A handler failed");
        }
        if (--_calls == 0 && IsStopped()) std::exchange(_handler, nullptr);
    }

    bool IsReleased() const { return _released; }

    // For a channel that is closing: the listener leaves its scope without calling back.
    void Disconnect() {
        Stop();
        LeaveScope();
    }

private:
    void Release() override {
        // What the handler captured is destroyed last, since that may destroy the event, and this listener with it.
        const Handler captured = _calls == 0 ? std::exchange(_handler, nullptr) : nullptr;
        _released = true;
        ++_channel.Ended;
        _channel.Sweep();
    }

    Channel& _channel;
    Handler _handler;
    int _calls = 0;
    bool _released = false;
};

void EventBase::Channel::Sweep() {
    if (Deliveries > 0 || Ended * 2 <= Listeners.size()) return;
    Ended = 0;
    std::erase_if(Listeners, [](const auto& listener) { return listener->IsReleased(); });
}

EventBase::~EventBase() {
    if (!_channel) return;
    for (const auto& listener : _channel->Listeners) listener->Disconnect();
}

std::size_t EventBase::ListenerCount() const {
    return _channel ? _channel->Listeners.size() - _channel->Ended : 0;
}

Subscription EventBase::AddListener(const Scope& owner, Handler handler) const {
    if (!_channel) _channel = std::make_shared<Channel>();

    auto listener = std::make_shared<Listener>(*_channel, std::move(handler));
    if (!listener->JoinScope(owner)) return {};
    _channel->Listeners.push_back(listener);
    return Subscription(listener);
}

void EventBase::Deliver(const void* payload, bool toNewestOnly) const {
    const std::shared_ptr<Channel> channel = _channel;
    if (!channel) return;

    ++channel->Deliveries;
    const std::size_t count = channel->Listeners.size();
    for (std::size_t i = toNewestOnly ? count - 1 : 0; i < count; ++i) channel->Listeners[i]->Tell(payload);
    --channel->Deliveries;
    channel->Sweep();
}

} // namespace vallowyn
