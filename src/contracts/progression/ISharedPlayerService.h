#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

struct ConfigurationDefinition;

// Keeps the player's profile and settings, across game contexts.
class ISharedPlayerService : public IPersistableService {
public:
    // The stored setting that holds this device's quality level.
    static constexpr const char* PerformanceModePrefKey = "PerformanceMode";

    // Never null, even before the first load.
    virtual std::shared_ptr<SharedPlayerModel> GetPlayer() const = 0;

    virtual std::string GetPlayerIconPath() const = 0;
    virtual std::shared_ptr<ConfigurationDefinition> GetConfigurationDefinition() const = 0;

    // 0 when the static data does not say.
    virtual int GetSessionInactiveLengthInMinutes() const = 0;

    virtual bool IsDeveloperAccount() const = 0;

    virtual void LinkGoogleAccount(const std::string& name, const std::string& email) = 0;
    virtual RewardString GetGoogleAccountLinkReward() const = 0;

    // These change the record and report the change; applying a volume is left to the caller.
    virtual void ToggleAdWatch(bool value) = 0;
    virtual void ToggleStoreNotification(bool value) = 0;
    virtual void ToggleBGM(bool value) = 0;
    virtual void ToggleSFX(bool value) = 0;
    virtual void ToggleNotifications(bool value) = 0;
    virtual void ToggleFPS(bool value) = 0;

    // Stores the level on the device and applies it.
    virtual void SetQualityLevel(int value) = 0;

    // Applies the record's level to the engine, and publishes PerformanceModeUpdateEvent.
    virtual void UpdateQualityLevelSettings() = 0;

    // Does nothing for a badge that is held or unknown.
    virtual void GrantBadge(const std::string& badgeId, RewardContext context) = 0;

    // Null for an unknown id.
    virtual std::shared_ptr<BadgeDefinition> GetBadgeDefinition(const std::string& badgeId) const = 0;
    virtual std::shared_ptr<PlayerDetailThemeDefinition>
    GetPlayerDetailThemeDefinitionById(const std::string& id) const = 0;
    virtual std::shared_ptr<PlayerAvatarDefinition> GetPlayerAvatarDefinitionById(const std::string& id) const = 0;

    // In the order of their sheets.
    virtual std::vector<std::shared_ptr<PlayerDetailThemeDefinition>> GetAllPlayerDetailThemeDefinitions() const = 0;
    virtual std::vector<std::shared_ptr<PlayerAvatarDefinition>> GetAllPlayerAvatarDefinitions() const = 0;

    // Notes the time, on the first call only.
    virtual void UpdateFirstTreeGranted() = 0;
    virtual void SetFirstTreePlanted() = 0;

    // Notes that the player has been VIP.
    virtual void SetVipStatus() = 0;
};

} // namespace vallowyn
