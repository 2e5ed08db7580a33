/*
 * Holds the state of a settings screen as bindable properties and takes the player's taps through
 * public methods that have neither argument nor result. Quality, touch sensitivity and text size
 * each have a private handler for a changed value. The services are borrowed pointers that start
 * null and are not deleted here, while the player model is held by shared ownership.
 */
#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAdWatchService;
class IAudioProducer;
class IBackendManager;
class IDialog;
class IForms;
class ILocalNotificationService;
class ILocalizationService;
class INarrativeService;
class IRewardService;
class ISharedPlayerService;
class TelemetryAPI;
struct SharedPlayerModel;

// The player's settings: sound, notifications, chat, touch, text size and quality, and the ways out to the language,
// the credits, the pages of help and law, the problem report and, for developers, the debug console. Each control
// changes the player's record at once; the quality level reaches the engine only when the screen closes.
class SettingsViewModel final : public UiViewModel {
public:
    static constexpr float MinQuality = 0;
    static constexpr float MaxQuality = 4;
    // Halfway between 0 and 4, so battery saving still names a level inside the allowed range.
    static constexpr float BatterySaverQuality = 2;
    static constexpr int OnVolume = 8;

    static void Describe(Fields<SettingsViewModel>& fields);

    void ToggleMusic();
    void ToggleSFX();
    void ToggleBatteryLife();
    void NotificationToggleClicked();
    void SystemNotificationSettingClicked();
    void StoreNotificationToggleClicked();
    void ChatToggleClicked();
    void LanguageButtonClicked();
    void PrivacyButtonClicked();
    void TermsButtonClicked();
    void SupportButtonClicked();
    void OpenFAQLink();
    void CreditButtonClicked();
    void CopyPlayerId();
    void CopyAppVersion();
    void SubmitFeedback();
    void OpenDeveloperOptionsTab();
    void AdSettingsButtonClicked();
    void LinkButtonClicked();

    BoolProperty MusicEnabled;
    BoolProperty SFXEnabled;
    BoolProperty NotificationToggle;
    BoolProperty StoreNotificationToggle;
    BoolProperty ChatToggle;
    BoolProperty FPSToggle;
    BoolProperty BatterySaverToggle;
    // These two bounds get no initial value here, unlike those of touch and text size below:
    // MinQuality and MaxQuality do not reach them by declaration alone.
    FloatProperty MinQualityLevel;
    FloatProperty MaxQualityLevel;
    FloatProperty QualityLevelValue;
    FloatProperty TouchSensitivityValue;
    FloatProperty MinTouchSensitivity{1};
    FloatProperty MaxTouchSensitivity{10};
    // A separate text beside TouchSensitivityValue, which goes stale unless it is rewritten when
    // the number changes.
    StringProperty TouchSensitivityDisplayString;
    FloatProperty FontMultiplierValue;
    // From a fifth below the normal size to two fifths above it.
    FloatProperty MinFontMultiplier{0.8f};
    FloatProperty MaxFontMultiplier{1.4f};
    BoolProperty ShowGameNotificationSettings;
    StringProperty PlayerId;
    StringProperty BuildVersion;
    BoolProperty VovoviWatchInteractive;
    BoolProperty IsLinkSupported;
    BoolProperty IsLinkButtonShown;
    // Two independent flags: nothing in their types keeps them opposite, so code that sets one has
    // to settle the other as well.
    BoolProperty IsUnlinkButtonShown;
    BoolProperty AccountLinked;
    StringProperty AccountLinkDescription{"LOC_SETTINGS_NOTLINKED"};
    BoolProperty IsDeveloperAccount;
    BoolProperty IsGooglePlaySupported;
    BoolProperty IsAdSettingsSupported;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    void TouchSensitivityValueChanged(float value);
    void FontMultiplierValueChanged(float value);
    void QualityLevelValueChanged(float value);
    void PublishSettingsUpdated();
    Task<> LinkAccount();

    TelemetryAPI* _telemetry = nullptr;
    ISharedPlayerService* _playerService = nullptr;
    IRewardService* _rewards = nullptr;
    IAudioProducer* _audio = nullptr;
    INarrativeService* _narrative = nullptr;
    ILocalizationService* _localization = nullptr;
    IBackendManager* _backend = nullptr;
    ILocalNotificationService* _notifications = nullptr;
    IForms* _forms = nullptr;
    IDialog* _dialog = nullptr;
    IAdWatchService* _ads = nullptr;

    // Keeps the model alive for as long as this view model holds it, whoever else lets go.
    std::shared_ptr<SharedPlayerModel> _player;
    // Plain flags apart from the bound properties of like name: a change to one does not carry
    // over to the other by itself.
    bool _isMusicEnabled = false;
    bool _isSFXEnabled = false;
    bool _isBatterySaverEnabled = false;
    bool _updateQualityLevelOnExit = false;
    bool _isLinking = false;
};

} // namespace vallowyn
