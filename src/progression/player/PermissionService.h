/*
 * Declares a store of permissions that can be asked about and changed in two ways, by Feature or
 * by string id, with _permissionIds pairing a Feature with its string. Definitions arrive through
 * LoadStaticData, and the user's state through LoadUserData or CreateDefaultUserData. That state
 * sits in _model, which GetPermissions shares with callers.
 */
#pragma once

#include <memory>
#include <string>

#include "base/async/Scope.h"
#include "contracts/progression/IPermissionService.h"

namespace vallowyn {

struct PlayerLevelsDefinition;

class TelemetryAPI;

// Holds the permissions of this game context, and judges them against the sheet of features.
class PermissionService final : public Scope, public IPermissionService {
public:
    // Keeps a reference and no copy, so the telemetry object must outlive this service.
    explicit PermissionService(TelemetryAPI& telemetry) : _telemetry(telemetry) {}

    bool HasPermission(Feature feature) const override;
    bool HasPermission(const std::string& permissionId) const override;
    void AddPermission(Feature feature) override;
    void AddPermission(const std::string& permissionId, RewardContext context) override;
    void RemovePermission(Feature feature) override;
    void RemovePermission(const std::string& permissionId, RewardContext context) override;
    void ApplyPermissionGroup(const std::string& permissionGroupId) override;
    void OverwritePermissionGroup(const std::string& permissionGroupId) override;
    void GrantAll() override;
    // Hands out the service's own model, so a change made through this pointer is seen here too.
    std::shared_ptr<PermissionModel> GetPermissions() const override { return _model; }
    std::optional<int> GetOpeningLevel(Feature feature) const override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "Permissions"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    void StartWithInitialPermissions();
    bool Holds(const std::string& permissionId) const;

    TelemetryAPI& _telemetry;

    DefinitionMap<FeatureDefinition> _features;
    DefinitionMap<PermissionGroupDefinition> _groups;
    std::shared_ptr<PlayerLevelsDefinition> _levels;
    OrderedMap<Feature, std::string> _permissionIds;
    // Made together with the service, so GetPermissions has a model to return before user data is
    // loaded.
    std::shared_ptr<PermissionModel> _model = std::make_shared<PermissionModel>();
};

} // namespace vallowyn
