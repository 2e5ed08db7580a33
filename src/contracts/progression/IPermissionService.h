#pragma once

#include <memory>
#include <optional>
#include <string>

#include "contracts/backend/IPersistableService.h"
#include "contracts/progression/Feature.h"
#include "contracts/progression/PermissionModel.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// Keeps the features that are open to the player in this game context. A Feature stands for the first permission that
// names it; without one it is never held.
class IPermissionService : public IPersistableService {
public:
    virtual bool HasPermission(Feature feature) const = 0;
    virtual bool HasPermission(const std::string& permissionId) const = 0;

    virtual void AddPermission(Feature feature) = 0;
    virtual void AddPermission(const std::string& permissionId, RewardContext context) = 0;
    virtual void RemovePermission(Feature feature) = 0;
    virtual void RemovePermission(const std::string& permissionId, RewardContext context) = 0;

    virtual void ApplyPermissionGroup(const std::string& permissionGroupId) = 0;

    // Leaves the player with the group's permissions alone.
    virtual void OverwritePermissionGroup(const std::string& permissionGroupId) = 0;
    virtual void GrantAll() = 0;

    virtual std::shared_ptr<PermissionModel> GetPermissions() const = 0;

    // The first player level whose rewards grant the feature, by itself or in a group; nothing when no level does
    // (a story or an event opens it, or nothing does), so that a locked screen can say when it opens.
    virtual std::optional<int> GetOpeningLevel(Feature feature) const = 0;
};

} // namespace vallowyn
