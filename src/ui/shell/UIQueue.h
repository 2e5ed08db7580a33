#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "base/async/Subscription.h"
#include "contracts/ui/UIQueueEvents.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// Puts modal presentations in front of the player one at a time: the most urgent kind first, and within a kind the
// oldest first. A request that arrives during a presentation waits for its UIFinished, whatever its kind.
class UIQueue final : public Component {
public:
    // Between two presentations this stays true, so the island never takes a touch that was meant for the next one.
    bool IsQueueInProgress() const { return _initiateUiEvent; }

    // The running request counts too.
    int GetQueueCountForUIEventType(UIEventType uiEventType) const;

    bool IsUIEventQueued(UIEventType uiEventType) const;
    // Texts, such as the id of an animal that waits for its reveal, are compared by value.
    bool IsUIEventQueued(UIEventType uiEventType, std::string_view text) const;
    // The state of the request whose turn it is, when it is of this kind. A presenter that comes after its turn began,
    // as the island's do when a reward is granted during the start-up, takes the turn up from here.
    const std::any* RunningRequest(UIEventType uiEventType) const;
    // Other states are compared by identity.
    template <class T>
    bool IsUIEventQueued(UIEventType uiEventType, const std::shared_ptr<T>& state) const {
        return AnyQueued(uiEventType, [&](const std::any& queued) {
            const auto* held = std::any_cast<std::shared_ptr<T>>(&queued);
            return held && *held == state;
        });
    }

private:
    struct Entry {
        UIQueueRequested Request;
        std::uint64_t Number = 0;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;

    void OnUIQueueRequest(const UIQueueRequested& request);
    void OnUIEventFinished(const UIFinished& finished);
    void StartHighestPriorityUI();
    void StartRequest(const Entry& entry);
    void EndTurn(UIEventType type);
    const std::deque<Entry>* QueueOf(UIEventType type) const;

    template <class Matches>
    bool AnyQueued(UIEventType uiEventType, Matches matches) const {
        const std::deque<Entry>* queue = QueueOf(uiEventType);
        if (!queue) return false;
        for (const Entry& entry : *queue)
            if (matches(entry.Request.State)) return true;
        return false;
    }

    std::vector<std::deque<Entry>> _events;
    SubscriptionGroup _disposable{*this};
    std::uint64_t _arrivals = 0;
    std::uint64_t _running = 0; // the number of the request whose turn it is; 0 between turns
    bool _inProgress = false;
    bool _initiateUiEvent = false;
    bool _eventQueueEmptied = false;
};

} // namespace vallowyn
