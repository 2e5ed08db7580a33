#pragma once

#include <string>

#include "core/staticdata/StaticDataDefinition.h"
#include "sdk/Billing.h"

namespace vallowyn {

// A product that is sold for real money.
struct IAPDefinition : StaticDataDefinition {
    std::string Name;

    // What each store calls it, where that is not its id.
    std::string GoogleProductId;
    std::string AppleProductId;

    std::string StoreItemId; // the item that it delivers
    ProductType Type = ProductType::Consumable;

    static void Describe(Fields<IAPDefinition>& fields);
};

} // namespace vallowyn
