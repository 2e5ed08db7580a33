#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/async/Scope.h"

namespace vallowyn {

// The orders of one claim that have not settled yet, and the trees that those which have brought.
struct PendingTreeClaim {
    std::map<int, int> Waiting; // order id to the trees it asked for
    int Delivered = 0;
};

// Celebrates the real trees that the player orders from the ladder, once the platform has taken the orders, and never
// when they fail. A claim may place several orders, one for each kind of tree it grants; it is celebrated once, with
// the trees that all of them brought, when the last has settled. Orders are known by their ids, so an order from
// elsewhere, such as the store, never passes for a claim's. It lives with the run, so trees whose form closed before
// their orders went through are celebrated all the same; each claim's celebration queues behind any still waiting.
class TreeOrderCelebrations final : public Scope {
public:
    TreeOrderCelebrations();

    // Around a grant: the orders placed between the two calls belong to its claim. A grant that failed celebrates
    // nothing.
    void OpenClaim();
    void CloseClaim(bool granted);

    // The trees of the claims' orders that have not settled yet.
    int PendingTrees() const;

private:
    void Place(int orderId, int trees);
    void Settle(int orderId, int delivered);
    void CelebrateIfSettled(PendingTreeClaim& claim);

    std::optional<PendingTreeClaim> _opening;
    std::vector<PendingTreeClaim> _claims;
};

} // namespace vallowyn
