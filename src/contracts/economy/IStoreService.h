#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/economy/StoreDefinitions.h"
#include "contracts/economy/StoreModel.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"
#include "sdk/Billing.h"

namespace vallowyn {

class IIAPService;

struct CategoryRefreshedEvent {
    std::string CategoryKey;
};

struct StoreItemPurchased {
    std::string Id;
    std::string CategoryId;
};

struct ClearStoreLayerNotificationEvent {};

// Keeps what is on offer to this player, and sells it. Every model that it hands out has its definition.
class IStoreService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, CategoryNotValid, CategoryNotActive, ItemNotValid, ItemCostNotMet,
                         ItemPurchaseIntervalNotExceeded, ItemExpired, ItemTimedOut, ItemPurchaseCountLimitMet);

    // Withdraws what has expired and makes new offers. The flag also withdraws those that last for one day or night.
    virtual void RefreshStore(bool invalidateDayNightCycleItem) = 0;

    // These two refresh first. The categories come in the order of their sheet.
    virtual ServiceResponse<std::vector<std::shared_ptr<StoreCategoryModel>>> GetStoreCategories() = 0;
    virtual ServiceResponse<bool> DoesStoreHaveNewItems() = 0;

    virtual void ClearStoreNotifications() = 0;

    // Null when the item is not on offer.
    virtual std::shared_ptr<StoreItemModel> GetStoreItemModel(const std::string& itemId) const = 0;

    // The offer or, once that is withdrawn, a model outside the store. Null when no sheet has the item.
    virtual std::shared_ptr<StoreItemModel> GetDeliverableItem(const std::string& itemId) const = 0;

    virtual std::shared_ptr<StoreItemThemeDefinition> GetStoreItemThemeDefinition(const std::string& themeId) const = 0;

    // The price to pay now, with the VIP discount; empty when the item is not on offer.
    virtual RewardString GetAdjustedItemCost(const std::string& categoryId, const std::string& itemId) const = 0;

    // Checks, pays and grants. For real money Ok means only that the purchase has been started.
    virtual ServiceResponse<bool> PurchaseItem(const std::string& categoryId, const std::string& itemId,
                                               std::optional<RewardOptions> rewardOptions = std::nullopt) = 0;

    // Grants the item and counts it as bought, with no check and no payment.
    virtual ServiceResponse<bool> GrantItem(const std::string& categoryId, const std::string& itemId,
                                            const RewardOptions& rewardOptions = {}) = 0;

    // Counts and reports a purchase. The product is given when it was paid with real money.
    virtual void FinalizePurchase(const std::string& itemId, const std::string& categoryId, StoreItemModel& storeItem,
                                  const std::optional<BillingProduct>& productPurchased) = 0;

    // Kept in the save, so that a payment which billing reports twice is delivered once.
    virtual bool WasTransactionDelivered(const std::string& transactionId) const = 0;
    virtual void MarkTransactionDelivered(const std::string& transactionId) = 0;

    // The pass is the first item of the VIP category. These two refresh first.
    virtual RewardString GetVipCost() = 0;
    virtual bool TryPurchaseVip() = 0;
};

// Whether an item's cost may be offered: an item paid with real money is only offered when the shop knows its product.
bool IsStoreItemCostValid(const IStoreService& store, const IIAPService& purchases, const std::string& categoryId,
                          const std::string& itemId);

} // namespace vallowyn
