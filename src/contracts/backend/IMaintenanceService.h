#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/async/Task.h"
#include "base/reflect/Enum.h"
#include "base/reflect/Fields.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

VALLOWYN_ENUM(MaintenanceMode, Active, SoftMaintenance, HardMaintenance);

// What the operators say about the state of the game.
struct MaintenanceModel {
    std::string OverrideMessage;
    MaintenanceMode Status = MaintenanceMode::Active;

    // Who may play during maintenance. Without a list, everybody may.
    std::optional<std::vector<std::string>> AllowedUIDs;
    std::string PlayerBannerMessage;

    bool IsUIDAllowed(const std::string& uid) const;
    std::string GetTitle() const;
    std::string GetDescription() const;

    static void Describe(Fields<MaintenanceModel>& fields);
};

// The versions of the client that the operators accept.
struct ClientVersionsModel {
    // Exact version texts, and "*" for any version outside production.
    std::vector<std::string> Active;

    bool IsClientVersionInList() const;

    static void Describe(Fields<ClientVersionsModel>& fields);
};

class MaintenanceException : public std::runtime_error {
public:
    explicit MaintenanceException(MaintenanceModel maintenance)
        : std::runtime_error("The game is under maintenance."), Maintenance(std::move(maintenance)) {}

    MaintenanceModel Maintenance;
};

class ClientVersionException : public std::runtime_error {
public:
    ClientVersionException() : std::runtime_error("This version of the game is no longer accepted.") {}
};

struct PlayerBannerMessageUpdated {
    std::string Message;
};

// Serves the maintenance record during play, and passes the operators' banner on to the broker.
class IMaintenanceService : public virtual IInitializable {
public:
    // Asks the game server, and the realtime database when that refuses.
    virtual Task<ServiceResponse<std::optional<MaintenanceModel>>> GetModel() = 0;

    virtual Task<bool> CanUserByPassMaintenance(std::string userId) = 0;
};

} // namespace vallowyn
