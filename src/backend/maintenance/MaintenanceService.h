#pragma once

#include "contracts/backend/IMaintenanceService.h"

namespace vallowyn {

class IHttpDataSource;
class IRealtimeDatabaseAPI;

// Hears from the operators during play.
class MaintenanceService final : public Scope, public IMaintenanceService {
public:
    MaintenanceService(IHttpDataSource& httpDataSource, IRealtimeDatabaseAPI& database)
        : _httpDataSource(httpDataSource), _database(database) {}

    Task<> Initialize() override;
    Task<ServiceResponse<std::optional<MaintenanceModel>>> GetModel() override;

    // False when no record can be read.
    Task<bool> CanUserByPassMaintenance(std::string userId) override;

private:
    IHttpDataSource& _httpDataSource;
    IRealtimeDatabaseAPI& _database;
};

} // namespace vallowyn
