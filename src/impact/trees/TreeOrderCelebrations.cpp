#include "impact/trees/TreeOrderCelebrations.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/ui/UIQueueEvents.h"

namespace vallowyn {

TreeOrderCelebrations::TreeOrderCelebrations(MessageBroker& broker) : _broker(broker) {
    broker.Subscribe<UpdateRealTreeNotificationEvent>(
        *this, [this](const UpdateRealTreeNotificationEvent& update) { Settle(update.OrderedTrees, true); });
    broker.Subscribe<RealTreeOrderFailed>(*this,
                                          [this](const RealTreeOrderFailed& failure) { Settle(failure.Trees, false); });
}

void TreeOrderCelebrations::ExpectOrder(int trees) {
    _pendingTrees += std::max(trees, 0);
}

void TreeOrderCelebrations::CancelOrder(int trees) {
    _pendingTrees -= std::clamp(trees, 0, _pendingTrees);
}

// Trees that came from elsewhere, such as the store, while nothing was expected have a presentation of their own.
// The queue would drop a second celebration while one waits, so each is let in beside the others.
void TreeOrderCelebrations::Settle(int trees, bool ordered) {
    const int settled = std::min(trees, _pendingTrees);
    if (settled <= 0) return;
    _pendingTrees -= settled;
    if (ordered)
        _broker.Publish(
            UIQueueRequested{.Type = UIEventType::RealTreeCelebration, .AllowDuplicate = true, .State = settled});
}

} // namespace vallowyn
