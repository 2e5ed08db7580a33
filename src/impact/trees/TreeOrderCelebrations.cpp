#include "impact/trees/TreeOrderCelebrations.h"

#include <algorithm>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/ui/UIQueueEvents.h"

namespace vallowyn {

TreeOrderCelebrations::TreeOrderCelebrations() {
    MessageBroker::Default().Subscribe<RealTreeOrderPlaced>(
        *this, [this](const RealTreeOrderPlaced& order) { Place(order.OrderId, order.Trees); });
    MessageBroker::Default().Subscribe<UpdateRealTreeNotificationEvent>(
        *this, [this](const UpdateRealTreeNotificationEvent& update) { Settle(update.OrderId, update.OrderedTrees); });
    MessageBroker::Default().Subscribe<RealTreeOrderFailed>(
        *this, [this](const RealTreeOrderFailed& failure) { Settle(failure.OrderId, 0); });
}

void TreeOrderCelebrations::OpenClaim() {
    _opening.emplace();
}

// Orders may have settled already, while the grant ran.
void TreeOrderCelebrations::CloseClaim(bool granted) {
    if (!_opening) return;
    PendingTreeClaim claim = std::move(*_opening);
    _opening.reset();
    if (!granted || (claim.Waiting.empty() && claim.Delivered == 0)) return;
    _claims.push_back(std::move(claim));
    CelebrateIfSettled(_claims.back());
}

int TreeOrderCelebrations::PendingTrees() const {
    int trees = 0;
    for (const PendingTreeClaim& claim : _claims)
        for (const auto& [id, asked] : claim.Waiting) trees += asked;
    return trees;
}

void TreeOrderCelebrations::Place(int orderId, int trees) {
    if (_opening && orderId > 0) _opening->Waiting.emplace(orderId, std::max(trees, 0));
}

// A short order delivers fewer trees than it asked for, and a failed one none; either way it waits no longer.
void TreeOrderCelebrations::Settle(int orderId, int delivered) {
    if (orderId <= 0) return;
    if (_opening && _opening->Waiting.contains(orderId)) {
        _opening->Waiting.erase(orderId);
        _opening->Delivered += std::max(delivered, 0);
        return;
    }
    const auto claim =
        std::ranges::find_if(_claims, [&](const PendingTreeClaim& each) { return each.Waiting.contains(orderId); });
    if (claim == _claims.end()) return;
    claim->Waiting.erase(orderId);
    claim->Delivered += std::max(delivered, 0);
    CelebrateIfSettled(*claim);
}

// The queue would drop a second celebration while one waits, so each is let in beside the others.
void TreeOrderCelebrations::CelebrateIfSettled(PendingTreeClaim& claim) {
    if (!claim.Waiting.empty()) return;
    const int trees = claim.Delivered;
    std::erase_if(_claims, [&](const PendingTreeClaim& each) { return &each == &claim; });
    if (trees > 0)
        MessageBroker::Default().Publish(
            UIQueueRequested{.Type = UIEventType::RealTreeCelebration, .AllowDuplicate = true, .State = trees});
}

} // namespace vallowyn
