#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/async/Subscription.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardEnums.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/GameContextDefinition.h"
#include "devtools/console/OptionContainer.h"
#include "sdk/AdConsent.h"

namespace vallowyn {

class ICameraTuning;
class IFrameCaptureControl;
class IStoredSettings;
struct Reward;
struct RewardOptions;
struct SharedPlayerModel;

// The developer options tab of the debug console: it grants, skips and reveals on the live game through the game's
// own services. Only developer accounts may open it, and every command asks again, because the console may have been
// open since before the player signed in. A command whose service is not there yet warns and does nothing.
class DeveloperOptionsTab final : public OptionContainerOf<DeveloperOptionsTab> {
public:
    static constexpr const char* TabTitle = "Developer";
    static constexpr const char* DisablePersistenceKey = "YesNeverSaveIMeanIt";

    // Reads what the last run of the game left in the stored settings, which outlive it. Without the frame tracker, the
    // frame-capture commands only log; without the camera tuning, the camera settings stay as they are.
    explicit DeveloperOptionsTab(IStoredSettings& settings, IFrameCaptureControl* frames = nullptr,
                                 ICameraTuning* camera = nullptr);

    // Stops the saving of a new run when the developer has switched it off, since the switch outlives the run.
    static void HoldAutoSaveSwitch(const IStoredSettings& settings);

    std::string_view Title() const override { return TabTitle; }
    bool IsAllowed() const override;

    static void DescribeOptions(OptionFields<DeveloperOptionsTab>& options);
    static void Describe(Fields<DeveloperOptionsTab>& fields) { OptionFields<DeveloperOptionsTab>::Describe(fields); }

    // "Zone Unveiling", "Zone Phase"
    void UnveilingZone1();
    void UnveilingZone2();
    void ZonePhase1();
    void ZonePhase2();
    // "Skip Tutorial"
    void SkipFTUE();
    void SkipIntroPanels();
    // "QA Grants"
    void AllMaxMOChains();
    void DataSheetGrant();
    void TaskMergeObjectsLevel1();
    void TaskMergeObjectsLevel2();
    void GrantForestCoins();
    void GrantMergeCoins();
    void GrantCreatureCoins();
    void GrantSocialCoins();
    void GrantDiamonds();
    // "Node", "Store", "RewardString"
    void ProgressNode();
    void OpenStore();
    void ProcessRewardString();
    // "Rewards"
    void Grant();
    void ProcessRandomItems_Instant();
    void ProcessRandomItems_InRewardBox();
    void TriggerRewardFlowUIQueue();
    // "RewardsTesting"
    void DisplayStoreChestOdds();
    void TestStoreChestOutcomes();
    void ClearVIP();
    void AddVIP();
    // "RealTreeTesting", "Features"
    void TriggerRealTreeCelebration();
    void GrantAllFeatures();
    // "Narrative - Dialog", "Narrative MetaData", "Narrative Chapter"
    void OpenStoryDialog();
    void ExecuteNarrativeMetaData();
    void ExecuteNarrativeChapter();
    void CreateInboxItem();
    // "Game", "Merge Layer", "Task Layer"
    void OneButtonProgress();
    void DisableAutoSave();
    void EnableAutoSave();
    void PerformAMerge();
    void ClearAll();
    void GetAllItemsForAFirstTask();
    void ToggleTaskDebugInformation();
    void NewDailyTasks();
    // "Time"
    void AddOneHour();
    void AddMinute();
    void SpeedUpTime();
    void ResumeRegularSpeed();
    void ChangeDayNightCycle();
    // "AdWatch - Consent", "AdWatch"
    void ResetConsentInformation();
    void WatchStackableAd();
    void GenerateAdHocAd();
    void WatchSkipGeneratorTimerAd();
    void WatchFreeRewardBoxAd();
    void WatchClonedMergeObjectAd();
    DebugGeography GetDebugRegion() const;
    void SetDebugRegion(DebugGeography region);

    // "Player Account"
    std::string GetAppVersion() const;
    std::string GetPlayerName() const;
    std::string GetBackendEnvironment() const;
    std::string GetUserId() const;
    void ResetPlayerAccount();
    void ForceDisconnect();
    void ViewPlayerData();
    void ViewPlayerInAdmin();
    void ExportAccountData();
    // "Player State"
    void ExportPlayerDataToClipboard();
    void ImportPlayerData();
    // "Debug Scenes", "Audio"
    void GoToTargetScene();
    void StopBackgroundAudio();
    void ResumeBackgroundAudio();
    void FocusOnSpecificSound();
    void ClearAudioFocus();
    // "Artist Tools - UI Hack"
    void DisableAllUI();
    void EnableAllUI();
    // "Artist Tools - Performance"
    void StartFrameCaptureTool();
    void StopFrameCaptureTool();
    void SaveFrameCaptureToPlayer();
    // "Artist Tools - Camera", "ArtistTools - Camera"
    void FocusQuennow();
    void PublishCameraSettingOverrides();
    void LoadCurrentCameraSettings();
    // "Accessibility Tools", "Quality Tools"
    void UpdateFont();
    std::string GetQualityLevel() const;
    void SetQualityLevel_Lowest();
    void SetQualityLevel_Low();
    void SetQualityLevel_Medium();
    void SetQualityLevel_High();
    void SetQualityLevel_Highest();
    // "ENG ONLY - Localization", "ENG ONLY - TVL ID", "ENG ONLY - TVL"
    void SetLocalization();
    void LogTovrelUserId();
    std::string GetTovrelUserId() const { return _tovrelUserId; }
    void RequestTovrelTree();
    void GetCustomerInventories();
    void GetImpact();
    void ClaimAllocationReward();
    // "Task Updated Toasts", "Exception Handling and Logging"
    void TriggerToast();
    void LogHandledException();
    void LogUnhandledException();

    std::string DataSheetGrantName;
    int NodeLevel = 0;
    std::string NodeId;
    std::string RewardStringRaw;
    vallowyn::RewardAction RewardAction = RewardAction::Grant;
    vallowyn::RewardType RewardType = RewardType::MergeObject;
    std::string RewardName;
    std::string Quantity = "1";
    bool ForceRewardBoxFlow = false;
    std::string RewardsTestingTrials;
    std::string StoryTabId;
    std::string StoryMessageId;
    std::string NarrativeMetaData;
    std::string NarrativeChapterId;

    int MergeGridIndex = 0;
    bool ExcludeRequiredForTaskMOs = false;

    std::string PlayerData;
    GameScene TargetScene = GameScene::NotSupported;
    std::string FocusAudioKey;
    float DragSensitivity = 1.6f;
    float SwipeSensitivity = 0.9f;
    float DecayThreshold = 0.5f;
    float ZoomGestureMagnification = 0.4f;
    float CameraHeightMin = 2;
    float CameraHeightMax = 10;
    float FontMultiplier = 0;
    Language TargetLanguage = Language::Debug;
    std::string ToastTitle;
    std::string ToastProgressText;
    float ToastProgress = 0;

protected:
    void OnRefused(std::string_view name) const override;

private:
    void LoadStoredValues();
    void GrantResource(const char* resourceId);
    void GrantRandomItems(const RewardOptions& options);
    void GrantTaskCompletionCosts(const std::vector<std::string>& chainIds);
    void ExecuteNarrativeStep(const std::string& chapterId, const std::string& metadata);
    std::string RarityOf(const std::string& animalId);

    bool MergeSomething();
    bool ProgressATask();
    bool TryProgressTaskChain();
    bool SplitTowards(const std::string& itemId);
    void GrantCopies(const std::vector<Reward>& costs, const char* note = nullptr);
    void AddTime(float seconds);
    void SetQualityLevel(int level);
    void StopAllAudio();
    std::shared_ptr<SharedPlayerModel> GetSharedPlayerModel() const;

    IStoredSettings& _settings;
    IFrameCaptureControl* _frames;
    ICameraTuning* _camera;
    mutable std::shared_ptr<SharedPlayerModel> _playerModel;
    std::map<std::string, std::string> _animalRarity;
    bool _taskDebugInformation = false;
    Subscription _timeDisposable;
    std::string _tovrelUserId;
};

} // namespace vallowyn
