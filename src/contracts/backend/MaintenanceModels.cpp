/*
 * Answers whether a user id is let in, what title and text a notice shows, and whether this
 * build's version is accepted. The models hold plain data: the notice takes the player's id from
 * the backend manager, and the version check takes the build and environment from GameConfig, both
 * at the moment of the call.
 */
#include <algorithm>

#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "core/config/GameConfig.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {
namespace {

// Ends every notice, so that a player who writes to support can say who they are.
std::string PlayerIdLine() {
    // Null while no backend manager is registered. The notice is then still built, with the same
    // "Unknown" that an empty id gives.
    const IBackendManager* backend = ServiceLocator::Get<IBackendManager>();
    const std::string userId = backend ? backend->GetUserId() : "";
    return "\nPlayer ID: " + (userId.empty() ? "Unknown" : userId);
}

} // namespace

bool MaintenanceModel::IsUIDAllowed(const std::string& uid) const {
    // No list at all lets everyone in, but a list that is present and empty lets in no one.
    return !AllowedUIDs || std::ranges::find(*AllowedUIDs, uid) != AllowedUIDs->end();
}

std::string MaintenanceModel::GetTitle() const {
    switch (Status) {
    case MaintenanceMode::SoftMaintenance: return "Forest Maintenance";
    case MaintenanceMode::HardMaintenance: return "Oops!";
    default: return "Game is up";
    }
}

std::string MaintenanceModel::GetDescription() const {
    // Tested before Status, so an override replaces the text in every mode, while the title still
    // follows Status.
    if (!OverrideMessage.empty()) return OverrideMessage + PlayerIdLine();

    switch (Status) {
    case MaintenanceMode::SoftMaintenance:
        return "D Orur & team are doing forest maintenance. Try again soon." + PlayerIdLine();
    case MaintenanceMode::HardMaintenance:
        return "D Uzavod is kicking us all out for unexpected forest maintenance. Try again soon." + PlayerIdLine();
    default: return "Game is up";
    }
}

void MaintenanceModel::Describe(Fields<MaintenanceModel>& fields) {
    fields.Field("OverrideMessage", &MaintenanceModel::OverrideMessage)
        .Field("Status", &MaintenanceModel::Status)
        .Field("AllowedUIDs", &MaintenanceModel::AllowedUIDs)
        .Field("PlayerBannerMessage", &MaintenanceModel::PlayerBannerMessage);
}

bool ClientVersionsModel::IsClientVersionInList() const {
    const GameConfig& config = GameConfig::Get();
    const bool acceptsAny = config.ServerEnvironment != ServerEnvironmentId::Prod;
    // With "1.2" and "*" in Active, build 1.3 passes outside Prod, but fails in Prod, where "*" is
    // an entry like any other. An empty list accepts no build in either.
    return std::ranges::any_of(Active, [&](const std::string& version) {
        return version == config.ApplicationVersion || (acceptsAny && version == "*");
    });
}

void ClientVersionsModel::Describe(Fields<ClientVersionsModel>& fields) {
    fields.Field("Active", &ClientVersionsModel::Active);
}

} // namespace vallowyn
