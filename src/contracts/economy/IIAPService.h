#pragma once

#include <optional>
#include <string>

#include "core/services/ServiceInterfaces.h"
#include "sdk/Billing.h"

namespace vallowyn {

// Sells store items for real money, and sees to it that what was paid for arrives.
class IIAPService : public virtual IStaticDataService {
public:
    // Only starts the purchase, and does nothing before billing is ready. StoreItemPurchased tells of its success.
    virtual void PurchaseProduct(const std::string& productId) = 0;

    // Nothing for an unknown product, or before billing is ready.
    virtual std::optional<BillingProduct> GetProduct(const std::string& productId) const = 0;
};

} // namespace vallowyn
