/*
 * Decides whether a store item's price may be shown, checking only real-money prices against the
 * billing products.
 */
#include "contracts/economy/IStoreService.h"

#include "contracts/economy/IIAPService.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

bool IsStoreItemCostValid(const IStoreService& store, const IIAPService& purchases, const std::string& categoryId,
                          const std::string& itemId) {
    const RewardString cost = store.GetAdjustedItemCost(categoryId, itemId);
    // An item that is not on offer also has an empty cost, so it passes here.
    if (cost.IsEmpty()) return true;
    const Reward price = cost.ToReward();
    return price.Type != RewardType::IAP || purchases.GetProduct(price.Id).has_value();
}

} // namespace vallowyn
