#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "base/reactive/Property.h"
#include "base/reflect/Fields.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// Quantities by the id of a merge object's definition.
using TradeItems = OrderedMap<std::string, double>;

// One member's request for merge objects. Hold it by shared_ptr.
struct TradeModel : IReactivePropertyModel {
    std::string Id;

    // "Active" while open, then "Fulfilled". Status mirrors it once the properties are bound.
    std::string StoredStatus;
    ModelProperty<std::string> Status;

    // Unix milliseconds.
    std::int64_t CreatedAt = 0;
    TradeItems RequestedItems;

    void BindProperties() override;

    static std::string GetTradePath(std::string_view groupId, std::string_view tradeId);
    static void Describe(Fields<TradeModel>& fields);

private:
    Scope _lifetime;
    SubscriptionGroup _mirror{_lifetime};
};

struct CreateTradeRequest {
    TradeItems Items;

    static void Describe(Fields<CreateTradeRequest>& fields);
};

struct AddTradeTransactionRequest {
    std::string TradeId;
    TradeItems Items;

    static void Describe(Fields<AddTradeTransactionRequest>& fields);
};

struct GetTradesByStatusRequest {
    std::string Status;

    static void Describe(Fields<GetTradesByStatusRequest>& fields);
};

} // namespace vallowyn
