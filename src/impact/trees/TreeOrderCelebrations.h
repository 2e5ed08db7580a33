#pragma once

#include "base/async/Scope.h"

namespace vallowyn {

class MessageBroker;

// Celebrates the real trees that the player orders from the ladder, once the platform has taken the order, and never
// when it fails. It lives with the run, so trees whose form closed before their order went through are celebrated all
// the same; and each order that goes through has a celebration of its own, queued behind any that is still waiting.
class TreeOrderCelebrations final : public Scope {
public:
    explicit TreeOrderCelebrations(MessageBroker& broker);

    // Before the order goes out, so that an answer that comes at once finds it.
    void ExpectOrder(int trees);
    // Trees that were not ordered after all.
    void CancelOrder(int trees);

    int PendingTrees() const { return _pendingTrees; }

private:
    void Settle(int trees, bool ordered);

    MessageBroker& _broker;
    int _pendingTrees = 0;
};

} // namespace vallowyn
