/*
 * Keeps a trade's observable status and its stored text in step, and names the fields of trades
 * and their requests. BindProperties belongs after the stored fields have been read, since it
 * overwrites Status with StoredStatus.
 */
#include "contracts/backend/TradeModels.h"

#include <fmt/format.h>

namespace vallowyn {

void TradeModel::BindProperties() {
    // Drops the subscription of an earlier binding, so that binding again does not leave two.
    _mirror.Clear();
    Status.Set(StoredStatus);
    // The callback holds a bare this, so a bound model must stay at its address.
    Status.SubscribeToChanges(_mirror, [this](const std::string& status) { StoredStatus = status; });
}

std::string TradeModel::GetTradePath(std::string_view groupId, std::string_view tradeId) {
    return fmt::format("groups/{}/Trades/{}", groupId, tradeId);
}

void TradeModel::Describe(Fields<TradeModel>& fields) {
    fields.Field("Id", &TradeModel::Id)
        .Field("status", &TradeModel::StoredStatus)
        .Field("CreatedAt", &TradeModel::CreatedAt)
        .Field("RequestedItems", &TradeModel::RequestedItems);
}

void CreateTradeRequest::Describe(Fields<CreateTradeRequest>& fields) {
    fields.Field("Items", &CreateTradeRequest::Items);
}

void AddTradeTransactionRequest::Describe(Fields<AddTradeTransactionRequest>& fields) {
    fields.Field("TradeId", &AddTradeTransactionRequest::TradeId).Field("Items", &AddTradeTransactionRequest::Items);
}

void GetTradesByStatusRequest::Describe(Fields<GetTradesByStatusRequest>& fields) {
    fields.Field("Status", &GetTradesByStatusRequest::Status);
}

} // namespace vallowyn
