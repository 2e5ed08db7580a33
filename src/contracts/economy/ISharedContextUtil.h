#pragma once

#include <memory>

#include "contracts/economy/ResourceModel.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// Finds the resource that plays a currency's role in the current game context.
class ISharedContextUtil {
public:
    virtual ~ISharedContextUtil() = default;

    // Null when the context has none.
    virtual std::shared_ptr<ResourceModel> GetCurrency(CurrencyType currencyType) const = 0;
};

} // namespace vallowyn
