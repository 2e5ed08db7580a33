#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/collections/OrderedMap.h"
#include "contracts/economy/StoreDefinitions.h"
#include "core/rewards/Reward.h"

namespace vallowyn {

// One offer to this player. Times are UTC seconds, and 0 is none.
struct StoreItemModel {
    int PurchaseCount = 0;
    std::int64_t LastPurchasedAt = 0;
    std::int64_t ExpiresAt = 0;

    // Of an offer made for the player's needs, whose definition is rebuilt from them.
    std::optional<Reward> TransientItemCost;
    std::optional<Reward> TransientItemReward;

    std::string CategoryId;
    std::shared_ptr<StoreItemDefinition> Definition;

    // Whether its sale window is open, its cooldown is over, and its limit is reached.
    bool IsInPurchaseBounds() const;
    bool PurchaseIntervalMet() const;
    bool PurchaseCountLimitMet() const;

    // Whether all three allow a purchase; the price is not considered.
    bool IsPurchaseable() const;

    std::int64_t GetNextPurchaseableAt() const;

    // 0 for an item without a limit.
    int GetPurchaseCountRemaining() const;

    static void Describe(Fields<StoreItemModel>& fields);
};

// The offers of one category, by item id.
struct StoreCategoryModel {
    std::int64_t ExpiresAt = 0;
    OrderedMap<std::string, std::shared_ptr<StoreItemModel>> Items;
    bool HasNewItems = false;

    std::shared_ptr<StoreCategoryDefinition> Definition;

    static void Describe(Fields<StoreCategoryModel>& fields);
};

// The saved state of the store.
struct StoreModel {
    OrderedMap<std::string, std::shared_ptr<StoreCategoryModel>> Categories;
    bool HasNewItems = false;

    // The real-money purchases whose goods this save holds.
    std::optional<std::set<std::string>> DeliveredTransactionIds;

    static void Describe(Fields<StoreModel>& fields);
};

} // namespace vallowyn
