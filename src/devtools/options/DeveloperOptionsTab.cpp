/*
 * Lists what the developer tab offers, fills its fields from stored settings, and decides who may
 * use it. DescribeOptions ties the displayed names to members of the class, while the constructor
 * prepares one instance: it makes a placeholder player record and then loads the values kept from
 * earlier sessions. GetSharedPlayerModel later swaps that placeholder for the live record when
 * there is one. The frame-capture commands work through an optional control that may be null, so
 * they test the pointer before using it. IsAllowed asks the player service afresh on every call.
 */
#include "devtools/options/DeveloperOptionsTab.h"

#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "devtools/options/FrameCaptureControl.h"
#include "devtools/options/ServiceLookup.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {

// The function is static and hands over pointers to members, so it needs no tab to exist: the list
// describes the class, and a pointer is applied to a particular tab later. A new command needs its
// declaration in the header and an entry here. Each name is a plain string next to its pointer,
// and the compiler does not check that the two agree, so a rename has to change both.
void DeveloperOptionsTab::DescribeOptions(OptionFields<DeveloperOptionsTab>& options) {
    using Tab = DeveloperOptionsTab;
    // Order matters in this chain. A Category heads the entries after it until the next Category,
    // and a Range limits the Value just before it, so an entry slipped between a Value and its
    // Range would break the pair. Button takes a command, Value an editable data member, Shown a
    // getter alone, and Accessor a getter with a setter. The ranges contain the fields' initial
    // values: DragSensitivity starts at 1.6 within 0 to 5, for example, and CameraHeightMax at 10
    // within 0 to 20.
    options.Category("Zone Unveiling")
        .Button("UnveilingZone1", &Tab::UnveilingZone1)
        .Button("UnveilingZone2", &Tab::UnveilingZone2)
        .Category("Zone Phase")
        .Button("ZonePhase1", &Tab::ZonePhase1)
        .Button("ZonePhase2", &Tab::ZonePhase2)
        .Category("Skip Tutorial")
        .Button("SkipFTUE", &Tab::SkipFTUE)
        .Button("SkipIntroPanels", &Tab::SkipIntroPanels)
        .Category("QA Grants")
        .Button("AllMaxMOChains", &Tab::AllMaxMOChains)
        .Button("DataSheetGrant", &Tab::DataSheetGrant)
        .Button("TaskMergeObjectsLevel1", &Tab::TaskMergeObjectsLevel1)
        .Button("TaskMergeObjectsLevel2", &Tab::TaskMergeObjectsLevel2)
        .Button("GrantForestCoins", &Tab::GrantForestCoins)
        .Button("GrantMergeCoins", &Tab::GrantMergeCoins)
        .Button("GrantCreatureCoins", &Tab::GrantCreatureCoins)
        .Button("GrantSocialCoins", &Tab::GrantSocialCoins)
        .Button("GrantDiamonds", &Tab::GrantDiamonds)
        .Value("DataSheetGrantName", &Tab::DataSheetGrantName)
        .Category("Node")
        .Button("ProgressNode", &Tab::ProgressNode)
        .Value("NodeLevel", &Tab::NodeLevel)
        .Range(0, 99)
        .Value("NodeId", &Tab::NodeId)
        .Category("Store")
        .Button("OpenStore", &Tab::OpenStore)
        .Category("RewardString")
        .Button("ProcessRewardString", &Tab::ProcessRewardString)
        .Value("RewardStringRaw", &Tab::RewardStringRaw)
        .Category("Rewards")
        .Button("Grant", &Tab::Grant)
        .Button("ProcessRandomItems_Instant", &Tab::ProcessRandomItems_Instant)
        .Button("ProcessRandomItems_InRewardBox", &Tab::ProcessRandomItems_InRewardBox)
        .Button("TriggerRewardFlowUIQueue", &Tab::TriggerRewardFlowUIQueue)
        .Value("RewardAction", &Tab::RewardAction)
        .Value("RewardType", &Tab::RewardType)
        .Value("RewardName", &Tab::RewardName)
        .Value("Quantity", &Tab::Quantity)
        .Value("ForceRewardBoxFlow", &Tab::ForceRewardBoxFlow)
        .Category("RewardsTesting")
        .Button("DisplayStoreChestOdds", &Tab::DisplayStoreChestOdds)
        .Button("TestStoreChestOutcomes", &Tab::TestStoreChestOutcomes)
        .Button("ClearVIP", &Tab::ClearVIP)
        .Button("AddVIP", &Tab::AddVIP)
        .Value("RewardsTestingTrials", &Tab::RewardsTestingTrials)
        .Category("RealTreeTesting")
        .Button("TriggerRealTreeCelebration", &Tab::TriggerRealTreeCelebration)
        .Category("Features")
        .Button("GrantAllFeatures", &Tab::GrantAllFeatures)
        .Category("Narrative - Dialog")
        .Button("OpenStoryDialog", &Tab::OpenStoryDialog)
        .Value("StoryTabId", &Tab::StoryTabId)
        .Value("StoryMessageId", &Tab::StoryMessageId)
        .Category("Narrative MetaData")
        .Button("ExecuteNarrativeMetaData", &Tab::ExecuteNarrativeMetaData)
        .Value("NarrativeMetaData", &Tab::NarrativeMetaData)
        .Category("Narrative Chapter")
        .Button("ExecuteNarrativeChapter", &Tab::ExecuteNarrativeChapter)
        .Value("NarrativeChapterId", &Tab::NarrativeChapterId)
        .Category("")
        .Button("CreateInboxItem", &Tab::CreateInboxItem)
        .Category("Game")
        .Button("OneButtonProgress", &Tab::OneButtonProgress)
        .Button("DisableAutoSave", &Tab::DisableAutoSave)
        .Button("EnableAutoSave", &Tab::EnableAutoSave)
        .Category("Merge Layer")
        .Button("PerformAMerge", &Tab::PerformAMerge)
        .Button("ClearAll", &Tab::ClearAll)
        .Value("MergeGridIndex", &Tab::MergeGridIndex)
        .Range(0, 9)
        .Value("ExcludeRequiredForTaskMOs", &Tab::ExcludeRequiredForTaskMOs)
        .Category("Task Layer")
        .Button("GetAllItemsForAFirstTask", &Tab::GetAllItemsForAFirstTask)
        .Button("ToggleTaskDebugInformation", &Tab::ToggleTaskDebugInformation)
        .Button("NewDailyTasks", &Tab::NewDailyTasks)
        .Category("Time")
        .Button("AddOneHour", &Tab::AddOneHour)
        .Button("AddMinute", &Tab::AddMinute)
        .Button("SpeedUpTime", &Tab::SpeedUpTime)
        .Button("ResumeRegularSpeed", &Tab::ResumeRegularSpeed)
        .Button("ChangeDayNightCycle", &Tab::ChangeDayNightCycle)
        .Category("AdWatch - Consent")
        .Button("ResetConsentInformation", &Tab::ResetConsentInformation)
        .Accessor("DebugRegion", &Tab::GetDebugRegion, &Tab::SetDebugRegion)
        .Category("AdWatch")
        .Button("WatchStackableAd", &Tab::WatchStackableAd)
        .Button("GenerateAdHocAd", &Tab::GenerateAdHocAd)
        .Button("WatchSkipGeneratorTimerAd", &Tab::WatchSkipGeneratorTimerAd)
        .Button("WatchFreeRewardBoxAd", &Tab::WatchFreeRewardBoxAd)
        .Button("WatchClonedMergeObjectAd", &Tab::WatchClonedMergeObjectAd)
        .Category("Player Account")
        .Shown("AppVersion", &Tab::GetAppVersion)
        .Shown("PlayerName", &Tab::GetPlayerName)
        .Shown("BackendEnvironment", &Tab::GetBackendEnvironment)
        .Shown("UserId", &Tab::GetUserId)
        .Button("ResetPlayerAccount", &Tab::ResetPlayerAccount)
        .Button("ForceDisconnect", &Tab::ForceDisconnect)
        .Button("ViewPlayerData", &Tab::ViewPlayerData)
        .Button("ViewPlayerInAdmin", &Tab::ViewPlayerInAdmin)
        .Button("ExportAccountData", &Tab::ExportAccountData)
        .Category("Player State")
        .Button("ExportPlayerDataToClipboard", &Tab::ExportPlayerDataToClipboard)
        .Button("ImportPlayerData", &Tab::ImportPlayerData)
        .Value("PlayerData", &Tab::PlayerData)
        .Category("Debug Scenes")
        .Button("GoToTargetScene", &Tab::GoToTargetScene)
        .Value("TargetScene", &Tab::TargetScene)
        .Category("Audio")
        .Button("StopBackgroundAudio", &Tab::StopBackgroundAudio)
        .Button("ResumeBackgroundAudio", &Tab::ResumeBackgroundAudio)
        .Button("FocusOnSpecificSound", &Tab::FocusOnSpecificSound)
        .Button("ClearAudioFocus", &Tab::ClearAudioFocus)
        .Value("FocusAudioKey", &Tab::FocusAudioKey)
        .Category("Artist Tools - UI Hack")
        .Button("DisableAllUI", &Tab::DisableAllUI)
        .Button("EnableAllUI", &Tab::EnableAllUI)
        .Category("Artist Tools - Performance")
        .Button("StartFrameCaptureTool", &Tab::StartFrameCaptureTool)
        .Button("StopFrameCaptureTool", &Tab::StopFrameCaptureTool)
        .Button("SaveFrameCaptureToPlayer", &Tab::SaveFrameCaptureToPlayer)
        .Category("Artist Tools - Camera")
        .Button("FocusQuennow", &Tab::FocusQuennow)
        .Category("ArtistTools - Camera")
        .Button("PublishCameraSettingOverrides", &Tab::PublishCameraSettingOverrides)
        .Button("LoadCurrentCameraSettings", &Tab::LoadCurrentCameraSettings)
        .Value("DragSensitivity", &Tab::DragSensitivity)
        .Range(0, 5)
        .Value("SwipeSensitivity", &Tab::SwipeSensitivity)
        .Range(0, 5)
        .Value("DecayThreshold", &Tab::DecayThreshold)
        .Range(0, 5)
        .Value("ZoomGestureMagnification", &Tab::ZoomGestureMagnification)
        .Range(0, 1)
        .Value("CameraHeightMin", &Tab::CameraHeightMin)
        .Range(0, 20)
        .Value("CameraHeightMax", &Tab::CameraHeightMax)
        .Range(0, 20)
        .Category("Accessibility Tools")
        .Button("UpdateFont", &Tab::UpdateFont)
        .Value("FontMultiplier", &Tab::FontMultiplier)
        .Category("Quality Tools")
        .Shown("QualityLevel", &Tab::GetQualityLevel)
        .Button("SetQualityLevel_Lowest", &Tab::SetQualityLevel_Lowest)
        .Button("SetQualityLevel_Low", &Tab::SetQualityLevel_Low)
        .Button("SetQualityLevel_Medium", &Tab::SetQualityLevel_Medium)
        .Button("SetQualityLevel_High", &Tab::SetQualityLevel_High)
        .Button("SetQualityLevel_Highest", &Tab::SetQualityLevel_Highest)
        .Category("ENG ONLY - Localization")
        .Button("SetLocalization", &Tab::SetLocalization)
        .Value("TargetLanguage", &Tab::TargetLanguage)
        .Category("ENG ONLY - TVL ID")
        .Button("LogTovrelUserId", &Tab::LogTovrelUserId)
        .Shown("TovrelUserId", &Tab::GetTovrelUserId)
        .Category("ENG ONLY - TVL")
        .Button("RequestTovrelTree", &Tab::RequestTovrelTree)
        .Button("GetCustomerInventories", &Tab::GetCustomerInventories)
        .Button("GetImpact", &Tab::GetImpact)
        .Button("ClaimAllocationReward", &Tab::ClaimAllocationReward)
        .Category("Task Updated Toasts")
        .Button("TriggerToast", &Tab::TriggerToast)
        .Value("ToastTitle", &Tab::ToastTitle)
        .Value("ToastProgressText", &Tab::ToastProgressText)
        .Value("ToastProgress", &Tab::ToastProgress)
        .Range(0, 1)
        .Category("Exception Handling and Logging")
        .Button("LogHandledException", &Tab::LogHandledException)
        .Button("LogUnhandledException", &Tab::LogUnhandledException);
}

// The camera values start at the island's own defaults, so that publishing them untouched changes nothing.
DeveloperOptionsTab::DeveloperOptionsTab(IStoredSettings& settings, IFrameCaptureControl* frames, ICameraTuning* camera)
    : _settings(settings), _frames(frames), _camera(camera), _playerModel(std::make_shared<SharedPlayerModel>()) {
    // A standard exception while loading is logged and the tab is still constructed. Fields are
    // assigned one after another, so those before the failure keep their loaded values and the
    // rest keep their initialisers from the header. If reading the reward action threw, for
    // instance, the two story ids would already be loaded, while Quantity would still be "1" and
    // the check of the persistence switch would not be reached.
    try {
        LoadStoredValues();
    } catch (const std::exception& failure) {
        DevLog.Error(failure.what());
    }
}

// Before any run exists the placeholder stands in, so that the fields show nothing rather than fail. Every load of a
// context makes the record anew, and the tab outlives them all, so the live record is taken whenever there is one:
// a record kept from an earlier load would show old values and take changes that are never saved.
std::shared_ptr<SharedPlayerModel> DeveloperOptionsTab::GetSharedPlayerModel() const {
    if (const auto* players = FindService<ISharedPlayerService>()) {
        // Only a record that is not null replaces the held one. When the service is missing or has
        // no player, the caller therefore gets the record held so far, which is the constructor's
        // placeholder if no live one was ever taken. The member is mutable because this const
        // getter updates it. Callers should ask again for each use instead of keeping the result,
        // since a later call may return a different record.
        if (auto live = players->GetPlayer()) _playerModel = std::move(live);
    }
    return _playerModel;
}

// A name that is no value of its enumeration gives the first value.
void DeveloperOptionsTab::LoadStoredValues() {
    // The two story ids are assigned only when something is stored, so a missing key leaves the
    // field as it was. The values further down name their fallback explicitly instead.
    if (auto tab = _settings.GetString("lastStoryTabId")) StoryTabId = *tab;
    if (auto message = _settings.GetString("lastStoryMessageId")) StoryMessageId = *message;
    // Two fallbacks apply in turn. With nothing stored, the text "Grant" is parsed and gives that
    // action; with a stored name that does not parse, the first value of the enumeration is taken,
    // whichever that is. The argument of value_or is evaluated even when parsing succeeds, so the
    // enumeration must list at least one value. The type is written with its namespace because the
    // field of the same name hides it inside the class.
    RewardAction = ParseEnum<vallowyn::RewardAction>(_settings.GetString("lastRewardAction").value_or("Grant"))
                       .value_or(EnumValues<vallowyn::RewardAction>().front());
    RewardType = ParseEnum<vallowyn::RewardType>(_settings.GetString("lastRewardType").value_or("MergeObject"))
                     .value_or(EnumValues<vallowyn::RewardType>().front());
    // The key speaks of an id although the field is RewardName. Keys are the link to values
    // already stored, so renaming one to match its field would make the earlier value unreachable.
    RewardName = _settings.GetString("lastRewardId").value_or("");
    // The quantity stays text here, as the field is a string. No number is parsed at load time, so
    // text that is not a number passes through unchanged.
    Quantity = _settings.GetString("lastRewardQuantity").value_or("1");
    // ExecuteNarrativeMetaData writes this key, so the field comes back with the text that was
    // last executed.
    NarrativeMetaData = _settings.GetString("lastNarrativeMetaDataExecuted").value_or("");
    PlayerData = _settings.GetString("lastSavedPlayerData").value_or("");
    // Only a stored 1 counts as switched off; a missing key reads as 0. This step just warns the
    // developer and changes nothing about saving.
    if (_settings.GetInt(DisablePersistenceKey).value_or(0) == 1)
        DevLog.Warn("<color=cyan>DebugPanel =></color> |  Player Save Persistence is disabled!");
}

void DeveloperOptionsTab::StartFrameCaptureTool() {
    // The control is asked each time instead of the tab keeping a flag of its own, because the
    // scene owns the tool and its state. A second press while it runs is logged and does not start
    // it again.
    if (_frames && _frames->IsRunning()) {
        DevLog.Info("frame capture already running");
        return;
    }
    DevLog.Info("frame capture started");
    if (_frames) _frames->Start();
}

void DeveloperOptionsTab::StopFrameCaptureTool() {
    // The null test comes first, so IsRunning is not called without a control. Past this guard the
    // pointer is known to be set, which is why Stop is called without another test.
    if (!_frames || !_frames->IsRunning()) {
        DevLog.Info("frame capture not running");
        return;
    }
    DevLog.Info("frame capture destroyed");
    _frames->Stop();
}

void DeveloperOptionsTab::SaveFrameCaptureToPlayer() {
    if (!_frames || !_frames->IsRunning()) {
        DevLog.Info("You need to run the FrameCaptureTool to get frame metrics");
        return;
    }
    // A running tool may still have no summary to write, in which case the report returns false
    // and the log says so. A successful save logs nothing here.
    if (!_frames->ReportAllFrameData()) DevLog.Info("No sample period has ended yet, so there is nothing to save.");
}

bool DeveloperOptionsTab::IsAllowed() const {
    const auto* players = FindService<ISharedPlayerService>();
    // Without a player service the answer is no, so the tab stays closed until the service exists
    // and confirms a developer account.
    return players && players->IsDeveloperAccount();
}

void DeveloperOptionsTab::OnRefused(std::string_view name) const {
    DevLog.Warn("{} is for developer accounts only.", name);
}

} // namespace vallowyn
