/*
 * Keeps the account's record and answers questions about it from static definitions.
 * CreateDefaultUserData builds a new record and LoadUserData reads a saved one; both end in
 * InitPlayerModel, which fills in the values owned by the backend, the save cache and the device,
 * then publishes the record. The setting methods change that record and report to telemetry, and
 * the quality level is also written to the device's store. LoadStaticData must come before
 * CreateDefaultUserData, which picks from the loaded avatars and themes.
 */
#include "progression/player/SharedPlayerService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/collections/Sorting.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/ILocalNotificationService.h"
#include "contracts/backend/INotificationContextService.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/ui/SettingsEvents.h"
#include "core/json/JsonConverter.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "progression/player/PlayerNames.h"
#include "sdk/QualitySettings.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {

namespace {

// Used for a new player's three volumes and again when music or effects are switched back on.
constexpr int DefaultVolume = 8;
constexpr float DefaultTouchSensitivity = 5;

// Maps a stored level to engine settings. Levels 0 and 1 take the default frame rate, 3 runs at 30
// and 4 at 60. Level 2 and numbers outside the range share the last case, so 7 gives level 2 at 30
// frames.
QualitySettings QualityOfLevel(int level) {
    switch (level) {
    case 0:
    case 1: return {.Level = level, .TargetFrameRate = QualitySettings::DefaultFrameRate};
    case 3: return {.Level = 3, .TargetFrameRate = 30};
    case 4: return {.Level = 4, .TargetFrameRate = 60};
    default: return {.Level = 2, .TargetFrameRate = 30};
    }
}

// Sorts a separate list of pointers and leaves the map in its own order. Definitions with Index 2,
// 0 and 1 come out as 0, 1, 2, and the pointers still lead to the shared definitions.
template <class Definition>
std::vector<std::shared_ptr<Definition>> SortedByIndex(const DefinitionMap<Definition>& definitions) {
    auto sorted = definitions.Values();
    StableSortBy(sorted, &Definition::Index);
    return sorted;
}

} // namespace

// The five arguments are kept by reference and must outlive the service. The reminders come later,
// through RegisterDependencies.
SharedPlayerService::SharedPlayerService(TelemetryAPI& telemetry, IBackendManager& backend, IUserDataCache& saves,
                                         ILocalNotificationService& notifications, IStoredSettings& settings)
    : _telemetry(telemetry), _backend(backend), _saves(saves), _notifications(notifications), _settings(settings) {}

void SharedPlayerService::LoadStaticData(const StaticDataContext& staticData) {
    _configuration = staticData.GetDefinition<ConfigurationDefinition>();
    _sharedConfiguration = staticData.GetDefinition<SharedConfigurationDefinition>();
    _debugAccess = staticData.GetDefinitions<DebugAccessDefinition>();
    _badges = staticData.GetDefinitions<BadgeDefinition>();
    _themes = staticData.GetDefinitions<PlayerDetailThemeDefinition>();
    _avatars = staticData.GetDefinitions<PlayerAvatarDefinition>();
}

Task<> SharedPlayerService::CreateDefaultUserData() {
    // Checked first because the ids below are read from begin(), which must not be dereferenced on
    // an empty map.
    if (_avatars.empty() || _themes.empty()) throw std::runtime_error("A new player needs an avatar and a theme.");

    auto model = std::make_shared<SharedPlayerModel>();
    model->Name.Set(GenerateRandomPlayerName());
    model->NameTag = GenerateRandomPlayerTag();
    model->VovoviWatch = true;
    model->SfxVolume = model->MusicVolume = model->SpeechVolume = DefaultVolume;
    model->TouchSensitivity = DefaultTouchSensitivity;
    // The first entry in map order is chosen, which need not be the one with the lowest Index.
    model->PlayerAvatarId.Set(_avatars.begin()->first);
    model->PlayerThemeId.Set(_themes.begin()->first);
    // Comes last because it publishes the record, and listeners should find the defaults already
    // in it.
    InitPlayerModel(std::move(model));
    co_return;
}

Task<> SharedPlayerService::LoadUserData(std::string userDataJson) {
    auto model = JsonConverter::Deserialize<std::shared_ptr<SharedPlayerModel>>(userDataJson);
    // The JSON text null can deserialize to an empty pointer. Throwing here leaves the earlier
    // _model in place, and the rest of the class uses _model without a null check.
    if (!model) throw JsonError("The player's record is empty.");
    InitPlayerModel(std::move(model));
    co_return;
}

// The quality level follows the device, whatever another device saved.
void SharedPlayerService::InitPlayerModel(std::shared_ptr<SharedPlayerModel> model) {
    // Swaps the pointer instead of filling the old record, so whoever kept an earlier result of
    // GetPlayer still holds the former one.
    _model = std::move(model);
    // The user id and creation time are taken afresh on each load and overwrite what the saved
    // record held.
    _model->UserId = _backend.GetUserId();
    _model->CreatedAt = _saves.PlayerCreatedAt();
    // A device without a stored choice gets level 0, which QualityOfLevel maps to the default
    // frame rate.
    _model->QualityLevel = _settings.GetInt(PerformanceModePrefKey).value_or(0);
    MessageBroker::Default().Publish(SettingsUpdatedEvent{_model});
}

Task<> SharedPlayerService::PostLoadUserData() {
    // Loading only copies the level into the record; this call applies it to the engine and
    // announces it.
    UpdateQualityLevelSettings();
    co_return;
}

std::string SharedPlayerService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

std::string SharedPlayerService::GetPlayerIconPath() const {
    return _configuration ? _configuration->PlayerIconPath : "";
}

RewardString SharedPlayerService::GetGoogleAccountLinkReward() const {
    return _configuration ? _configuration->GoogleAccountLinkReward : RewardString();
}

int SharedPlayerService::GetSessionInactiveLengthInMinutes() const {
    // Without a loaded configuration the answer is 0 minutes, which callers must be ready for.
    return _sharedConfiguration ? _sharedConfiguration->SessionInactiveLengthInMinutes : 0;
}

bool SharedPlayerService::IsDeveloperAccount() const {
    // An empty user id is turned away first, since it would otherwise match an access entry whose
    // PlayerId is empty.
    if (_model->UserId.empty()) return false;

    for (const auto& [id, access] : _debugAccess) {
        // The first entry for this player decides, even when its HasAccess is false; later entries
        // for the same id are not read.
        if (access->PlayerId == _model->UserId) return access->HasAccess;
    }
    return false;
}

void SharedPlayerService::LinkGoogleAccount(const std::string& name, const std::string& email) {
    _model->RealName = name;
    _model->GoogleEmail = email;
}

void SharedPlayerService::ToggleAdWatch(bool value) {
    _model->VovoviWatch = value;
    ReportSetting("AdWatch", value);
}

void SharedPlayerService::ToggleStoreNotification(bool value) {
    _model->StoreNotification = value;
    ReportSetting("StoreNotifications", value);
}

void SharedPlayerService::ToggleBGM(bool value) {
    // Switching on restores the default, not the earlier volume: a player at 3 who switches off
    // and on again ends at 8.
    _model->MusicVolume = value ? DefaultVolume : 0;
    ReportSetting("BGM", value);
}

void SharedPlayerService::ToggleSFX(bool value) {
    _model->SfxVolume = value ? DefaultVolume : 0;
    ReportSetting("SFX", value);
}

// The flag comes first, because reminders are scheduled only while it is set.
void SharedPlayerService::ToggleNotifications(bool value) {
    _model->Notification = value;
    if (value) {
        // Detached, so the toggle returns without waiting for the scheduling to finish.
        // RegisterDependencies must have run before, because _reminders is null until then.
        _reminders->ScheduleLocalNotifications().Detach();
    } else {
        _notifications.ClearAllNotifications();
    }
    ReportSetting("Notifications", value);
}

void SharedPlayerService::ToggleFPS(bool value) {
    _model->Force60FPS = value;
    ReportSetting("60FPS", value);
    UpdateQualityLevelSettings();
}

void SharedPlayerService::SetQualityLevel(int value) {
    ReportSetting("QualityLevel", value);
    // Stored on the device because InitPlayerModel reads the level from there and ignores the one
    // in the saved record.
    _settings.SetInt(PerformanceModePrefKey, value);
    _settings.Save();
    // Must precede the update, which takes the level from the record and not from an argument.
    _model->QualityLevel = value;
    UpdateQualityLevelSettings();
}

void SharedPlayerService::UpdateQualityLevelSettings() {
    // The engine's settings change before the event goes out, so a listener that reads them sees
    // the new values. The event carries the level as stored, even where QualityOfLevel fell back
    // to 2.
    QualitySettings::Current() = QualityOfLevel(_model->QualityLevel);
    MessageBroker::Default().Publish(PerformanceModeUpdateEvent{_model->QualityLevel});
}

void SharedPlayerService::ReportSetting(std::string_view setting, const TelemetryValue& value) {
    _telemetry.LogTelemetry(TagEvent::SettingChanged, {{"Setting", setting}, {"Value", value}});
}

void SharedPlayerService::GrantBadge(const std::string& badgeId, RewardContext context) {
    std::vector<BadgeModel>& held = _model->Badges;
    // An unknown badge, or one already held, is dropped without an error or a telemetry entry, so
    // granting twice keeps the first AcquiredAt.
    if (!_badges.contains(badgeId) || std::ranges::find(held, badgeId, &BadgeModel::BadgeId) != held.end()) return;

    // Read once so that the record and the telemetry entry carry the same time.
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    held.push_back({.BadgeId = badgeId, .AcquiredAt = now});
    _telemetry.LogTelemetry(TagEvent::BadgeAquired, {{"BadgeId", badgeId}, {"AcquiredAt", now}, {"context", context}});
}

std::shared_ptr<BadgeDefinition> SharedPlayerService::GetBadgeDefinition(const std::string& badgeId) const {
    return _badges.ValueOr(badgeId);
}

std::shared_ptr<PlayerDetailThemeDefinition>
SharedPlayerService::GetPlayerDetailThemeDefinitionById(const std::string& id) const {
    return _themes.ValueOr(id);
}

std::shared_ptr<PlayerAvatarDefinition>
SharedPlayerService::GetPlayerAvatarDefinitionById(const std::string& id) const {
    return _avatars.ValueOr(id);
}

std::vector<std::shared_ptr<PlayerDetailThemeDefinition>>
SharedPlayerService::GetAllPlayerDetailThemeDefinitions() const {
    return SortedByIndex(_themes);
}

std::vector<std::shared_ptr<PlayerAvatarDefinition>> SharedPlayerService::GetAllPlayerAvatarDefinitions() const {
    return SortedByIndex(_avatars);
}

void SharedPlayerService::UpdateFirstTreeGranted() {
    // Zero stands for not yet granted. The first call stamps the time and later calls leave it
    // alone.
    if (_model->FirstTreeGrantedAt == 0) _model->FirstTreeGrantedAt = TimeHelper::CurrentUTCTimeInSeconds();
}

} // namespace vallowyn
