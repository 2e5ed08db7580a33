/*
 * Republishes the operators' banner text as messages, and fetches the maintenance record over HTTP
 * with the database as the second source.
 */
#include "backend/maintenance/MaintenanceService.h"

#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IHttpDataSource.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"

namespace vallowyn {

Task<> MaintenanceService::Initialize() {
    const auto publish = [](std::string text) {
        MessageBroker::Default().Publish(PlayerBannerMessageUpdated{std::move(text)});
    };
    // Detached, so start-up does not wait for the database to answer.
    _database.Listen<std::string>(*this, "maintenance/PlayerBannerMessage", publish).Detach();
    return CompletedTask();
}

Task<ServiceResponse<std::optional<MaintenanceModel>>> MaintenanceService::GetModel() {
    using Record = std::optional<MaintenanceModel>;

    const auto reply = co_await _httpDataSource.Get<Record>("maintenance");
    // Only an error leads to the database. A reply without a record is passed on as it is.
    if (!reply.HasError()) co_return reply;

    const std::optional<Record> stored = co_await _database.Get<Record>("maintenance");
    // The outer optional is empty when the read failed. That and an empty inner one both become a
    // successful reply without a record.
    co_return Ok(stored.value_or(std::nullopt));
}

Task<bool> MaintenanceService::CanUserByPassMaintenance(std::string userId) {
    const auto reply = co_await GetModel();
    co_return reply.Response&& reply.Response->IsUIDAllowed(userId);
}

} // namespace vallowyn
