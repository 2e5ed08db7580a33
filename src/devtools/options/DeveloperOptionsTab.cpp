#include "devtools/options/DeveloperOptionsTab.h"

#include "contracts/progression/ISharedPlayerService.h"
#include "devtools/options/FrameCaptureControl.h"
#include "devtools/options/ServiceLookup.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {

void DeveloperOptionsTab::DescribeOptions(OptionFields<DeveloperOptionsTab>& options) {
    using Tab = DeveloperOptionsTab;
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
        .Category("Artist Tools - Performance")
        .Button("StartFrameCaptureTool", &Tab::StartFrameCaptureTool)
        .Button("StopFrameCaptureTool", &Tab::StopFrameCaptureTool)
        .Button("SaveFrameCaptureToPlayer", &Tab::SaveFrameCaptureToPlayer)
        .Category("")
        .Button("CreateInboxItem", &Tab::CreateInboxItem);
}

DeveloperOptionsTab::DeveloperOptionsTab(IStoredSettings& settings, IFrameCaptureControl* frames)
    : _settings(settings), _frames(frames) {
    try {
        LoadStoredValues();
    } catch (const std::exception& failure) {
        DevLog.Error(failure.what());
    }
}

// A name that is no value of its enumeration gives the first value.
void DeveloperOptionsTab::LoadStoredValues() {
    if (auto tab = _settings.GetString("lastStoryTabId")) StoryTabId = *tab;
    if (auto message = _settings.GetString("lastStoryMessageId")) StoryMessageId = *message;
    RewardAction = ParseEnum<vallowyn::RewardAction>(_settings.GetString("lastRewardAction").value_or("Grant"))
                       .value_or(EnumValues<vallowyn::RewardAction>().front());
    RewardType = ParseEnum<vallowyn::RewardType>(_settings.GetString("lastRewardType").value_or("MergeObject"))
                     .value_or(EnumValues<vallowyn::RewardType>().front());
    RewardName = _settings.GetString("lastRewardId").value_or("");
    Quantity = _settings.GetString("lastRewardQuantity").value_or("1");
    NarrativeMetaData = _settings.GetString("lastNarrativeMetaDataExecuted").value_or("");
}

void DeveloperOptionsTab::StartFrameCaptureTool() {
    if (_frames && _frames->IsRunning()) {
        DevLog.Info("frame capture already running");
        return;
    }
    DevLog.Info("frame capture started");
    if (_frames) _frames->Start();
}

void DeveloperOptionsTab::StopFrameCaptureTool() {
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
    if (!_frames->ReportAllFrameData()) DevLog.Info("No sample period has ended yet, so there is nothing to save.");
}

bool DeveloperOptionsTab::IsAllowed() const {
    const auto* players = FindService<ISharedPlayerService>();
    return players && players->IsDeveloperAccount();
}

void DeveloperOptionsTab::OnRefused(std::string_view name) const {
    DevLog.Warn("{} is for developer accounts only.", name);
}

} // namespace vallowyn
