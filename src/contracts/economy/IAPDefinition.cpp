/*
 * Names the columns of the sheet of real-money products, on top of the fields of
 * StaticDataDefinition. Type starts as Consumable, so a product that sets none remains one.
 */
#include "contracts/economy/IAPDefinition.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void IAPDefinition::Describe(Fields<IAPDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &IAPDefinition::Name)
        .Field("google_product_id", &IAPDefinition::GoogleProductId)
        .Field("apple_product_id", &IAPDefinition::AppleProductId)
        .Field("store_item_id", &IAPDefinition::StoreItemId)
        .Field("type", &IAPDefinition::Type);
}

} // namespace vallowyn
