#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logger.h"
#include "core/rewards/RewardEnums.h"
#include "devtools/console/OptionContainer.h"

namespace vallowyn {

class IFrameCaptureControl;
class IStoredSettings;
struct Reward;
struct RewardOptions;

// The developer options tab of the debug console: it grants, skips and reveals on the live game through the game's
// own services. Only developer accounts may open it, and every command asks again, because the console may have been
// open since before the player signed in. A command whose service is not there yet warns and does nothing.
class DeveloperOptionsTab final : public OptionContainerOf<DeveloperOptionsTab> {
public:
    static constexpr const char* TabTitle = "Developer";
    static constexpr const char* DisablePersistenceKey = "YesNeverSaveIMeanIt";

    // Reads what the last run of the game left in the stored settings, which outlive it. Without the frame tracker, the
    // frame-capture commands only log.
    explicit DeveloperOptionsTab(IStoredSettings& settings, IFrameCaptureControl* frames = nullptr);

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
    // "Artist Tools - Performance"
    void StartFrameCaptureTool();
    void StopFrameCaptureTool();
    void SaveFrameCaptureToPlayer();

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

protected:
    void OnRefused(std::string_view name) const override;

private:
    void LoadStoredValues();
    void GrantResource(const char* resourceId);
    void GrantRandomItems(const RewardOptions& options);
    void GrantTaskCompletionCosts(const std::vector<std::string>& chainIds);
    void ExecuteNarrativeStep(const std::string& chapterId, const std::string& metadata);
    std::string RarityOf(const std::string& animalId);

    IStoredSettings& _settings;
    IFrameCaptureControl* _frames;
    std::map<std::string, std::string> _animalRarity;
};

} // namespace vallowyn
