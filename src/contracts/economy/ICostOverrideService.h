#pragma once

#include <functional>
#include <string>

#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

VALLOWYN_ENUM(CostType, MergeClone, GeneratorSkip, StoreItem, StoreChest, TaskRefresh);

// The normal price of an action, and whether an ad may stand in for it.
struct OverridableCost {
    RewardString Cost;
    bool AdAvailable = false;
};

// Lets the player watch an ad instead of paying. The id is a plantable's guid for GeneratorSkip and an item's id for
// the store; for MergeClone it is the definition's id in GetCost, and the clone's guid in PayCost.
class ICostOverrideService : public IPersistableService {
public:
    virtual OverridableCost GetCost(CostType costType, const std::string& id) const = 0;

    // Performs the action: after an ad if one is on offer, and otherwise at once for the normal price. The callback
    // runs only after an ad; one that touches its giver must be guarded by it.
    virtual ServiceResponse<bool> PayCost(CostType costType, const std::string& id,
                                          std::function<void()> onAdWatchCompleteCallback = {}) = 0;
};

} // namespace vallowyn
