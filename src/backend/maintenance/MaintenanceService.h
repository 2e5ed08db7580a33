#pragma once

#include "contracts/backend/IMaintenanceService.h"

namespace vallowyn {

class IHttpDataSource;
class IRealtimeDatabaseAPI;
class MessageBroker;

// Hears from the operators during play.
class MaintenanceService final : public Scope, public IMaintenanceService {
public:
    MaintenanceService(MessageBroker& broker, IHttpDataSource& httpDataSource, IRealtimeDatabaseAPI& database)
        : _broker(broker), _httpDataSource(httpDataSource), _database(database) {}

    Task<> Initialize() override;
    Task<ServiceResponse<std::optional<MaintenanceModel>>> GetModel() override;

    // False when no record can be read.
    Task<bool> CanUserByPassMaintenance(std::string userId) override;

private:
    MessageBroker& _broker;
    IHttpDataSource& _httpDataSource;
    IRealtimeDatabaseAPI& _database;
};

} // namespace vallowyn
