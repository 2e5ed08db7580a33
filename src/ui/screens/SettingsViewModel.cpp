/*
 * Backs the settings screen: it copies the player's record into bindable properties, and turns
 * slider moves and button presses into changes of that record, of the audio volumes, or into other
 * forms and pages being opened. Register collects the services that Initialize then uses to fetch
 * the record, so it has to run first. The sliders write through handlers subscribed in Initialize,
 * while the switches are commands that flip their own state and then store it. Both write through
 * WriteRecord, which deals with the guard. A new quality level enters the record at once but is
 * handed to the player service only in IsClosing.
 */
#include "ui/screens/SettingsViewModel.h"

#include <cmath>

#include "base/reactive/MessageBroker.h"
#include "base/text/Format.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/backend/ILocalNotificationService.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/SettingsEvents.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/telemetry/Telemetry.h"
#include "core/threading/AppModel.h"
#include "sdk/Device.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/screens/WebPage.h"

namespace vallowyn {
namespace {

constexpr Logger SettingsViewModelLog("SettingsViewModel");

// Runs a change of the player's record under the write guard, unless a guard is already held (the first values are
// set while the screen initialises under the read guard, and their handlers write the record back).
template <class Change>
void WriteRecord(Change change) {
    // With a guard already held the change runs directly under it. Otherwise the guard taken below
    // lives until the function returns, so it covers the whole change and is released before the
    // caller goes on, for example to publish an event.
    if (AppModel::IsLocked()) return change();
    const auto user = AppModel::WriteUser();
    change();
}

} // namespace

// Each string is the published name of a property or command and is independent of the member
// beside it: renaming the member does not rename what is published, and a changed string has to be
// changed wherever it is bound as well.
void SettingsViewModel::Describe(Fields<SettingsViewModel>& fields) {
    using Self = SettingsViewModel;
    fields.Base<UiViewModel>()
        .Property("MusicEnabled", &Self::MusicEnabled)
        .Property("SFXEnabled", &Self::SFXEnabled)
        .Property("NotificationToggle", &Self::NotificationToggle)
        .Property("StoreNotificationToggle", &Self::StoreNotificationToggle)
        .Property("ChatToggle", &Self::ChatToggle)
        .Property("FPSToggle", &Self::FPSToggle)
        .Property("BatterySaverToggle", &Self::BatterySaverToggle)
        .Property("MinQualityLevel", &Self::MinQualityLevel)
        .Property("MaxQualityLevel", &Self::MaxQualityLevel)
        .Property("QualityLevelValue", &Self::QualityLevelValue)
        .Property("TouchSensitivityValue", &Self::TouchSensitivityValue)
        .Property("MinTouchSensitivity", &Self::MinTouchSensitivity)
        .Property("MaxTouchSensitivity", &Self::MaxTouchSensitivity)
        .Property("TouchSensitivityDisplayString", &Self::TouchSensitivityDisplayString)
        .Property("FontMultiplierValue", &Self::FontMultiplierValue)
        .Property("MinFontMultiplier", &Self::MinFontMultiplier)
        .Property("MaxFontMultiplier", &Self::MaxFontMultiplier)
        .Property("ShowGameNotificationSettings", &Self::ShowGameNotificationSettings)
        .Property("PlayerId", &Self::PlayerId)
        .Property("BuildVersion", &Self::BuildVersion)
        .Property("VovoviWatchInteractive", &Self::VovoviWatchInteractive)
        .Property("IsLinkSupported", &Self::IsLinkSupported)
        .Property("IsLinkButtonShown", &Self::IsLinkButtonShown)
        .Property("IsUnlinkButtonShown", &Self::IsUnlinkButtonShown)
        .Property("AccountLinked", &Self::AccountLinked)
        .Property("AccountLinkDescription", &Self::AccountLinkDescription)
        .Property("IsDeveloperAccount", &Self::IsDeveloperAccount)
        .Property("IsGooglePlaySupported", &Self::IsGooglePlaySupported)
        .Property("IsAdSettingsSupported", &Self::IsAdSettingsSupported)
        .Command("ToggleMusic", &Self::ToggleMusic)
        .Command("ToggleSFX", &Self::ToggleSFX)
        .Command("ToggleBatteryLife", &Self::ToggleBatteryLife)
        .Command("NotificationToggleClicked", &Self::NotificationToggleClicked)
        .Command("SystemNotificationSettingClicked", &Self::SystemNotificationSettingClicked)
        .Command("StoreNotificationToggleClicked", &Self::StoreNotificationToggleClicked)
        .Command("ChatToggleClicked", &Self::ChatToggleClicked)
        .Command("LanguageButtonClicked", &Self::LanguageButtonClicked)
        .Command("PrivacyButtonClicked", &Self::PrivacyButtonClicked)
        .Command("TermsButtonClicked", &Self::TermsButtonClicked)
        .Command("SupportButtonClicked", &Self::SupportButtonClicked)
        .Command("OpenFAQLink", &Self::OpenFAQLink)
        .Command("CreditButtonClicked", &Self::CreditButtonClicked)
        .Command("CopyPlayerId", &Self::CopyPlayerId)
        .Command("CopyAppVersion", &Self::CopyAppVersion)
        .Command("SubmitFeedback", &Self::SubmitFeedback)
        .Command("OpenDeveloperOptionsTab", &Self::OpenDeveloperOptionsTab)
        .Command("AdSettingsButtonClicked", &Self::AdSettingsButtonClicked)
        .Command("LinkButtonClicked", &Self::LinkButtonClicked);
}

// Services fetched with Require are dereferenced without a test in the rest of the class. Those
// fetched with Resolve may be null, so their users test them first; the telemetry pointer is only
// passed on to the page helpers. Moving a service from Require to Resolve means adding a test at
// each use.
void SettingsViewModel::Register(ServiceContainer& services) {
    _telemetry = services.Resolve<TelemetryAPI>();
    _playerService = &services.Require<ISharedPlayerService>();
    _rewards = &services.Require<IRewardService>();
    _audio = services.Resolve<IAudioProducer>();
    _narrative = services.Resolve<INarrativeService>();
    _localization = &services.Require<ILocalizationService>();
    _backend = services.Resolve<IBackendManager>();
    _notifications = services.Resolve<ILocalNotificationService>();
    _forms = &services.Require<IForms>();
    _dialog = services.Resolve<IDialog>();
    _ads = services.Resolve<IAdWatchService>();
}

void SettingsViewModel::Initialize(const UserReadGuard&) {
    // Every build of the game offers the play account.
    IsGooglePlaySupported.Set(true);
    // Fetched before anything else reads it: the lines below and the handlers subscribed further
    // down all go through this record.
    _player = _playerService->GetPlayer();
    VovoviWatchInteractive.Set(_narrative && _narrative->IsIdleFtueComplete());

    IsLinkSupported.Set(false);
    // The two buttons exclude each other: an empty address in the record shows the link button,
    // any other shows the unlink button.
    IsLinkButtonShown.Set(_player->GoogleEmail.empty());
    IsUnlinkButtonShown.Set(!_player->GoogleEmail.empty());
    IsAdSettingsSupported.Set(false);

    // The screen knows sound only as on or off, so any volume above 0 counts as on, however low.
    _isMusicEnabled = _player->MusicVolume > 0;
    _isSFXEnabled = _player->SfxVolume > 0;
    // The saver has no field of its own that is read here; it is derived from the quality level.
    // Any level below MaxQuality shows it as on, and only MaxQuality itself shows it as off.
    _isBatterySaverEnabled = _player->QualityLevel < MaxQuality;

    PlayerId.Set(_localization->Get("LOC_SETTINGS_PLAYERID", ": <color=#60C736>" + _player->UserId + "</color>"));
    BuildVersion.Set(_localization->Get("LOC_SETTINGS_BUILDVERSION", ": " + GameConfig::Get().ApplicationVersion));

    // Attached before the first values, whose first write always notifies: the record gets its own values back.
    TouchSensitivityValue.Subscribe(*this, [this](float value) { TouchSensitivityValueChanged(value); });
    FontMultiplierValue.Subscribe(*this, [this](float value) { FontMultiplierValueChanged(value); });
    QualityLevelValue.Subscribe(*this, [this](float value) { QualityLevelValueChanged(value); });

    IsDeveloperAccount.Set(_playerService->IsDeveloperAccount());

    TouchSensitivityValue.Set(_player->TouchSensitivity);
    FontMultiplierValue.Set(_player->FontMultiplier);
    NotificationToggle.Set(_player->Notification);
    StoreNotificationToggle.Set(_player->StoreNotification);
    ChatToggle.Set(_player->Chat);
    FPSToggle.Set(_player->Force60FPS);
    BatterySaverToggle.Set(_isBatterySaverEnabled);
    ShowGameNotificationSettings.Set(_notifications && _notifications->HasApplicationPermission());
    MinQualityLevel.Set(MinQuality);
    MaxQualityLevel.Set(MaxQuality);
    // This runs QualityLevelValueChanged, which raises _updateQualityLevelOnExit. The flag
    // therefore has to be cleared after this line; cleared earlier, merely opening and closing the
    // screen would send the level to the player service.
    QualityLevelValue.Set(static_cast<float>(_player->QualityLevel));
    MusicEnabled.Set(_isMusicEnabled);
    SFXEnabled.Set(_isSFXEnabled);
    // Opening the screen is not a change of quality.
    _updateQualityLevelOnExit = false;

    // The player may have allowed or forbidden notifications in the system's settings meanwhile.
    MessageBroker::Default().Subscribe<AppFocusChangedEvent>(*this, [this](const AppFocusChangedEvent& event) {
        // Only the return of focus matters, since the permission can have changed while the player
        // was away. Without a notification service the property keeps the false it was given
        // above.
        if (event.Focused && _notifications)
            ShowGameNotificationSettings.Set(_notifications->HasApplicationPermission());
    });
}

void SettingsViewModel::IsClosing() {
    // The record already holds the chosen level, written on each move of the slider. Passing it to
    // the service here means that dragging through several levels leads to one call with the last
    // of them, and to none if the level was not touched.
    if (_updateQualityLevelOnExit) WriteRecord([&] { _playerService->SetQualityLevel(_player->QualityLevel); });
    _updateQualityLevelOnExit = false;
}

// Besides storing the value, this rebuilds the text that shows it against the maximum. The maximum
// is read at that moment, so changing MaxTouchSensitivity alone leaves the old text until the next
// change of the value.
void SettingsViewModel::TouchSensitivityValueChanged(float value) {
    WriteRecord([&] { _player->TouchSensitivity = value; });
    PublishSettingsUpdated();
    TouchSensitivityDisplayString.Set(Format("{0:00}/{1:00}", value, MaxTouchSensitivity.Value()));
}

void SettingsViewModel::FontMultiplierValueChanged(float value) {
    WriteRecord([&] { _player->FontMultiplier = value; });
    PublishSettingsUpdated();
}

void SettingsViewModel::QualityLevelValueChanged(float value) {
    // The slider works in floats but the record keeps whole levels, cut toward zero: 2.9 is stored
    // as 2. The property itself keeps the uncut value.
    WriteRecord([&] { _player->QualityLevel = static_cast<int>(std::trunc(value)); });
    PublishSettingsUpdated();
    _updateQualityLevelOnExit = true;
}

// The event carries the record itself, so it is published after the write and receivers find the
// new value in it. Only the touch, font and quality handlers call this; the switches for music,
// effects, notifications and chat do not.
void SettingsViewModel::PublishSettingsUpdated() {
    MessageBroker::Default().Publish(SettingsUpdatedEvent{.Model = _player});
}

void SettingsViewModel::ToggleMusic() {
    // The field is flipped first, and the property, the record and the audio then all take their
    // state from it. Switching on sets OnVolume, not whatever volume was in force before.
    _isMusicEnabled = !_isMusicEnabled;
    MusicEnabled.Set(_isMusicEnabled);
    WriteRecord([&] { _playerService->ToggleBGM(_isMusicEnabled); });
    if (_audio) _audio->SetMusicVolume(_isMusicEnabled ? OnVolume : 0);
}

// Speech follows the effects only until the next start, which applies the record's own speech volume.
void SettingsViewModel::ToggleSFX() {
    _isSFXEnabled = !_isSFXEnabled;
    SFXEnabled.Set(_isSFXEnabled);
    WriteRecord([&] { _playerService->ToggleSFX(_isSFXEnabled); });
    if (!_audio) return;
    _audio->SetSfxVolume(_isSFXEnabled ? OnVolume : 0);
    _audio->SetSpeechVolume(_isSFXEnabled ? OnVolume : 0);
}

// The handler runs once more directly, so that a saver that leaves the slider where it was still counts as a change.
void SettingsViewModel::ToggleBatteryLife() {
    _isBatterySaverEnabled = !_isBatterySaverEnabled;
    BatterySaverToggle.Set(_isBatterySaverEnabled);
    // If this changes the value, the subscribed handler runs here and then again through the
    // direct call below, storing the same level twice and publishing two events. If the value
    // stays the same, only the direct call does the work.
    QualityLevelValue.Set(_isBatterySaverEnabled ? BatterySaverQuality : MaxQuality);
    QualityLevelValueChanged(QualityLevelValue.Value());
}

void SettingsViewModel::NotificationToggleClicked() {
    // The property is the only copy of this state in the class, so it is flipped first and the new
    // value is read back from it for the record.
    NotificationToggle.Set(!NotificationToggle.Value());
    WriteRecord([&] { _playerService->ToggleNotifications(NotificationToggle.Value()); });
}

void SettingsViewModel::SystemNotificationSettingClicked() {
    // Nothing is updated here: the result of the player's choice is picked up by the focus
    // subscription made in Initialize.
    if (_notifications) _notifications->OpenNotificationSettings();
}

void SettingsViewModel::StoreNotificationToggleClicked() {
    StoreNotificationToggle.Set(!StoreNotificationToggle.Value());
    WriteRecord([&] { _playerService->ToggleStoreNotification(StoreNotificationToggle.Value()); });
}

void SettingsViewModel::ChatToggleClicked() {
    ChatToggle.Set(!ChatToggle.Value());
    WriteRecord([&] { _player->Chat = ChatToggle.Value(); });
}

void SettingsViewModel::LanguageButtonClicked() {
    _forms->OpenWithPrevious(FormType::LanguageSelectionForm);
}

void SettingsViewModel::PrivacyButtonClicked() {
    OpenPrivacyPolicyPage(_telemetry);
}

void SettingsViewModel::TermsButtonClicked() {
    OpenTermsOfServicePage(_telemetry);
}

void SettingsViewModel::SupportButtonClicked() {
    OpenLinkedPage(_telemetry, "Support", GameConfig::Get().SupportRequestUrl);
}

void SettingsViewModel::OpenFAQLink() {
    OpenLinkedPage(_telemetry, "FAQ", GameConfig::Get().HelpDeskUrl);
}

void SettingsViewModel::CreditButtonClicked() {
    MessageBroker::Default().Publish(CreditRequestedEvent{});
}

void SettingsViewModel::CopyPlayerId() {
    // The bare id is copied, without the label and colour markup that the PlayerId property
    // carries for display.
    if (auto* clipboard = Resolve<IClipboard>()) clipboard->SetText(_player->UserId);
    if (_dialog)
        _dialog->Show(_localization->Get("LOC_SETTINGS_PLAYERID", ""), "LOC_SETTINGS_COPIEDPLAYERID", DialogButtons::Ok,
                      {}, true);
}

void SettingsViewModel::CopyAppVersion() {
    if (auto* clipboard = Resolve<IClipboard>()) clipboard->SetText(GameConfig::Get().ApplicationVersion);
}

// The report sheet is shown as the game's own form.
void SettingsViewModel::SubmitFeedback() {
    // Going back comes before the console is looked up, so it happens even when there is no
    // console. The sheet is requested before the form that presents it is opened.
    GoBack();
    auto* console = ServiceLocator::Get<IDebugConsole>();
    if (!console) return;
    console->ShowReportSheet("");
    _forms->Open(FormType::FeedbackForm);
}

// The button is offered to developer accounts only, and the console is opened for nobody else whatever the view does.
void SettingsViewModel::OpenDeveloperOptionsTab() {
    // The service is asked again at the moment of the press instead of relying on
    // IsDeveloperAccount, which is filled once when the screen initialises.
    if (!_playerService->IsDeveloperAccount())
        return SettingsViewModelLog.Warn("Developer options asked for by a player account");
    if (auto* console = ServiceLocator::Get<IDebugConsole>()) console->ShowPanel();
}

void SettingsViewModel::AdSettingsButtonClicked() {
    if (_ads) _ads->ShowPrivacyOptionsForm();
}

void SettingsViewModel::LinkButtonClicked() {
    // The press returns without waiting for the provider; the rest of the work goes on in the
    // detached task.
    LinkAccount().Detach();
}

// Linking grants its reward once: never while no provider is supported, never for an account already linked, and
// never twice for presses that overlap while the provider answers.
Task<> SettingsViewModel::LinkAccount() {
    // The tests run before the first suspension, and _isLinking is raised right after them, so a
    // second press during the wait ends here.
    if (!IsLinkSupported.Value() || !_backend || !_player->GoogleEmail.empty() || _isLinking) co_return;
    _isLinking = true;
    const bool linked = co_await _backend->ProviderLink();
    // Lowered before the result is examined, so that a refused or cancelled link leaves the button
    // usable for another try.
    _isLinking = false;
    if (!linked) co_return;
    // Reached only after the provider reported success; the reward to grant is looked up at this
    // point and not when the button was pressed.
    _rewards->ProcessRewardAction(RewardContext::AccountLinked, _playerService->GetGoogleAccountLinkReward());
    AccountLinked.Set(!AccountLinked.Value());
    AccountLinkDescription.Set(AccountLinked.Value() ? "LOC_SETTINGS_LINKED" : "LOC_SETTINGS_NOTLINKED");
}

} // namespace vallowyn
