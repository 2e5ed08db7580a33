#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

class Scope;

VALLOWYN_ENUM(ProductType, Consumable, NonConsumable, Subscription);

struct BillingCatalogEntry {
    std::string Id;
    ProductType Type = ProductType::Consumable;

    // What each store, by its name, calls the product.
    std::map<std::string, std::string> StoreIds;
};

struct BillingProduct {
    std::string Id;
    double LocalizedPrice = 0;
    std::string IsoCurrencyCode;
    std::string LocalizedPriceText;
};

// A paid purchase. It stays pending, and is delivered again at the next start, until the game confirms it.
struct BillingPurchase {
    std::string TransactionId;
    BillingProduct Product;
};

// What the store tells the game; any handler may be empty.
struct BillingListener {
    std::function<void()> Ready;
    std::function<void(const std::string& reason)> InitializationFailed;
    std::function<void(const BillingPurchase& purchase)> Purchased;
    std::function<void(const std::string& productId, const std::string& reason)> PurchaseFailed;
};

// The store that takes real money.
class IBilling {
public:
    virtual ~IBilling() = default;

    virtual Task<void> InitializeServices(std::string environmentName) = 0;

    // On a later frame, reports Ready and then every pending purchase. The listener is heard until the owner ends.
    virtual void Connect(Scope& owner, std::vector<BillingCatalogEntry> catalog, BillingListener listener) = 0;

    // Nothing for an unknown product, or before the store is ready.
    virtual std::optional<BillingProduct> FindProduct(const std::string& productId) const = 0;

    // The outcome reaches the listener.
    virtual void StartPurchase(const std::string& productId) = 0;

    // Those paid for and not yet confirmed, oldest first.
    virtual std::vector<BillingPurchase> PendingPurchases() const = 0;
    virtual void ConfirmPurchase(const std::string& transactionId) = 0;
};

} // namespace vallowyn
