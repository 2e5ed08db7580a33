/*
 * Declares the service that owns one SharedPlayerModel and the static definitions used with it.
 * Collaborators arrive in two steps, five through the constructor and the reminders through
 * RegisterDependencies. Static data fills the configuration and definition maps, then user data is
 * loaded or created, and PostLoadUserData applies the quality level. Readers share the model
 * through GetPlayer, while the setters here change it in place.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/progression/ISharedPlayerService.h"

namespace vallowyn {

class IBackendManager;
class ILocalNotificationService;
class INotificationContextService;
class IStoredSettings;
class IUserDataCache;
class TelemetryAPI;
class TelemetryValue;
struct SharedConfigurationDefinition;

// Owns the account's record, and reports each change of a setting.
class SharedPlayerService final : public Scope, public ISharedPlayerService {
public:
    SharedPlayerService(TelemetryAPI& telemetry, IBackendManager& backend, IUserDataCache& saves,
                        ILocalNotificationService& notifications, IStoredSettings& settings);
    // Must be called before notifications are switched on, since ToggleNotifications uses the
    // pointer without a null check. The object is not owned and must outlive the service.
    void RegisterDependencies(INotificationContextService& reminders) { _reminders = &reminders; }

    // Gives out the live record, not a copy. Loading user data puts a new object in its place, so
    // ask again after a load instead of keeping the pointer.
    std::shared_ptr<SharedPlayerModel> GetPlayer() const override { return _model; }
    std::string GetPlayerIconPath() const override;
    // Null until static data has supplied a configuration. GetPlayerIconPath and
    // GetGoogleAccountLinkReward check for that themselves, but callers of this getter must do it
    // on their own.
    std::shared_ptr<ConfigurationDefinition> GetConfigurationDefinition() const override { return _configuration; }
    int GetSessionInactiveLengthInMinutes() const override;
    bool IsDeveloperAccount() const override;
    void LinkGoogleAccount(const std::string& name, const std::string& email) override;
    RewardString GetGoogleAccountLinkReward() const override;

    void ToggleAdWatch(bool value) override;
    void ToggleStoreNotification(bool value) override;
    void ToggleBGM(bool value) override;
    void ToggleSFX(bool value) override;
    void ToggleNotifications(bool value) override;
    void ToggleFPS(bool value) override;
    void SetQualityLevel(int value) override;
    void UpdateQualityLevelSettings() override;

    void GrantBadge(const std::string& badgeId, RewardContext context) override;
    std::shared_ptr<BadgeDefinition> GetBadgeDefinition(const std::string& badgeId) const override;
    std::shared_ptr<PlayerDetailThemeDefinition>
    GetPlayerDetailThemeDefinitionById(const std::string& id) const override;
    std::shared_ptr<PlayerAvatarDefinition> GetPlayerAvatarDefinitionById(const std::string& id) const override;
    std::vector<std::shared_ptr<PlayerDetailThemeDefinition>> GetAllPlayerDetailThemeDefinitions() const override;
    std::vector<std::shared_ptr<PlayerAvatarDefinition>> GetAllPlayerAvatarDefinitions() const override;

    void UpdateFirstTreeGranted() override;
    // Goes one way: this class has no call that sets the flag back, so repeating it changes
    // nothing.
    void SetFirstTreePlanted() override { _model->IsFirstTreePlanted = true; }
    // Records that the player has been VIP at some time, so it is not a sign that VIP is active
    // now.
    void SetVipStatus() override { _model->HasBeenVIP = true; }

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "sharedPlayer"; }
    bool IsContextualData() const override { return false; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

private:
    void InitPlayerModel(std::shared_ptr<SharedPlayerModel> model);
    void ReportSetting(std::string_view setting, const TelemetryValue& value);

    TelemetryAPI& _telemetry;
    IBackendManager& _backend;
    IUserDataCache& _saves;
    ILocalNotificationService& _notifications;
    IStoredSettings& _settings;
    // Not owned. A pointer and not a reference, because it is set after construction.
    INotificationContextService* _reminders = nullptr;

    std::shared_ptr<ConfigurationDefinition> _configuration;
    std::shared_ptr<SharedConfigurationDefinition> _sharedConfiguration;
    DefinitionMap<DebugAccessDefinition> _debugAccess;
    DefinitionMap<BadgeDefinition> _badges;
    DefinitionMap<PlayerDetailThemeDefinition> _themes;
    DefinitionMap<PlayerAvatarDefinition> _avatars;
    // Starts as a blank record so that getters and setters have an object to work on before the
    // first load.
    std::shared_ptr<SharedPlayerModel> _model = std::make_shared<SharedPlayerModel>();
};

} // namespace vallowyn
