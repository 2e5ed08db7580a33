/*
 * Maps one donation record to its stored keys, which match the member names; renaming a key would
 * miss values already stored.
 */
#include "contracts/social/ITradeService.h"

namespace vallowyn {

void TradeTransactionHistory::Describe(Fields<TradeTransactionHistory>& fields) {
    fields.Field("PlayerId", &TradeTransactionHistory::PlayerId)
        .Field("TradeId", &TradeTransactionHistory::TradeId)
        .Field("Items", &TradeTransactionHistory::Items)
        .Field("Date", &TradeTransactionHistory::Date);
}

} // namespace vallowyn
