/*
 * Carries out the tab's commands for zones, story, nodes, the store, features and the inbox. A
 * command either publishes a message on the default broker or looks its service up at the moment
 * it is pressed, and skips the call when the lookup gives null; ProgressNode does both. Narrative
 * steps built from metadata text go through ExecuteNarrativeStep. ExecuteNarrativeMetaData and
 * OpenStoryDialog also store their input, which LoadStoredValues puts back into the fields when a
 * tab is next constructed.
 */
#include "devtools/options/DeveloperOptionsTab.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/NarrativeStepDefinition.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/social/IInboxService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/UIQueueEvents.h"
#include "devtools/options/ServiceLookup.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

// SkipFTUE launches this chapter and also leaves it out of the loop that marks chapters complete,
// so both uses must keep naming the same id.
constexpr const char* SkipChapter = "NC_SkipNarrative";

// Takes the player past the intro slides as their last step would: the full-screen story goes, touch comes back, the
// board opens and the island's common canvas shows.
constexpr const char* SkipIntroMetadata =
    "{DestroyGameObject:\"FullscreenNarrative(Clone)\",FireMessageBrokerEvent:\"SetTouchControlsEnabled:true\","
    "RewardData:\"RR:G:Feature:F_Merge:1\", SetCanvasEnabled:\"IdleLayerCommon:true\"}";

} // namespace

void DeveloperOptionsTab::UnveilingZone1() {
    MessageBroker::Default().Publish(RevealZone{"Z_1"});
}

void DeveloperOptionsTab::UnveilingZone2() {
    MessageBroker::Default().Publish(RevealZone{"Z_2"});
}

// The number in the name is the zone's, not a phase: the message is given the zone id and nothing
// about which phase is meant.
void DeveloperOptionsTab::ZonePhase1() {
    MessageBroker::Default().Publish(TriggerPhaseUpdate{"Z_1"});
}

void DeveloperOptionsTab::ZonePhase2() {
    MessageBroker::Default().Publish(TriggerPhaseUpdate{"Z_2"});
}

// Every chapter but the skip itself is marked done, so that nothing of the story waits any more.
void DeveloperOptionsTab::SkipFTUE() {
    auto* narrative = FindService<INarrativeService>();
    if (!narrative) return;
    static_cast<void>(narrative->LaunchNarrative(SkipChapter));
    const auto chapters = narrative->GetAllChapterIds();
    // The skip chapter has already been launched by now, so an error here leaves the other
    // chapters unmarked but does not undo the launch.
    if (chapters.HasError()) {
        DevLog.Info("Error acquiring Narrative Chapters");
        return;
    }
    for (const std::string& chapter : chapters.Response)
        if (chapter != SkipChapter) static_cast<void>(narrative->MarkChapterAsComplete(chapter));
}

void DeveloperOptionsTab::SkipIntroPanels() {
    auto* narrative = FindService<INarrativeService>();
    if (!narrative) return;
    static_cast<void>(narrative->MarkChapterAsComplete("NC_R9_Intro_Slides"));
    ExecuteNarrativeStep("JustSkipItTM", SkipIntroMetadata);
    ExecuteNarrativeMetaData();
}

void DeveloperOptionsTab::ExecuteNarrativeMetaData() {
    ExecuteNarrativeStep("N/A", NarrativeMetaData);
    // The text is stored even when no narrative service was found, because ExecuteNarrativeStep
    // returns normally in that case.
    _settings.SetString("lastNarrativeMetaDataExecuted", NarrativeMetaData);
    _settings.Save();
}

void DeveloperOptionsTab::ExecuteNarrativeStep(const std::string& chapterId, const std::string& metadata) {
    auto* narrative = FindService<INarrativeService>();
    if (!narrative) return;
    auto step = std::make_shared<NarrativeStepDefinition>();
    // ResolveMetadata takes no argument, so the raw text must be in the step before the call. The
    // step is moved into the dispatch afterwards and must not be used here again.
    step->MetadataRaw = metadata;
    step->ResolveMetadata();
    narrative->DispatchNarrativeChapter(chapterId, std::move(step));
}

void DeveloperOptionsTab::ExecuteNarrativeChapter() {
    auto* narrative = FindService<INarrativeService>();
    if (!narrative) return;
    // The chapter id comes from an editable field, so a standard exception from the launch ends as
    // an error in the log instead of leaving the command.
    try {
        static_cast<void>(narrative->LaunchNarrative(NarrativeChapterId));
    } catch (const std::exception& failure) {
        DevLog.Error(failure.what());
    }
}

void DeveloperOptionsTab::OpenStoryDialog() {
    if (auto* messages = FindService<IStoryMessageService>())
        static_cast<void>(messages->PlayMessage(StoryTabId, StoryMessageId, /*allowReplay=*/true));
    _settings.SetString("lastStoryTabId", StoryTabId);
    _settings.SetString("lastStoryMessageId", StoryMessageId);
    _settings.Save();
}

void DeveloperOptionsTab::ProgressNode() {
    auto* nodes = FindService<INodeService>();
    if (!nodes) return;
    // The level is set before the message goes out. The message names the node but carries no
    // level, so a listener that looks the level up while handling it needs the new one in place.
    nodes->SetNodeLevel(NodeId, NodeLevel);
    MessageBroker::Default().Publish(UpdateNodeLevel{.NodeId = NodeId, .ShowTint = true});
}

void DeveloperOptionsTab::OpenStore() {
    if (auto* forms = FindService<IForms>()) forms->Open(FormType::StoreForm);
}

// A one-tree celebration.
void DeveloperOptionsTab::TriggerRealTreeCelebration() {
    // State holds an int inside std::any, and any_cast needs the exact type: changing the 1 to 1L
    // or 1u would make a cast to int fail.
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::RealTreeCelebration,
                                                      .Context = RewardContext::None,
                                                      .AllowDuplicate = false,
                                                      .OnStart = {},
                                                      .State = std::any(1)});
}

void DeveloperOptionsTab::GrantAllFeatures() {
    if (auto* permissions = FindService<IPermissionService>()) permissions->GrantAll();
}

// The item comes back through the database like any gift, so the tab does not wait for it.
void DeveloperOptionsTab::CreateInboxItem() {
    if (auto* inbox = FindService<IInboxService>()) {
        inbox
            ->CreateInboxItem(InboxItemCategory::Gift, InboxItemVisibility::Inbox, "hey you", "here is a thing",
                              RewardString("RR:G:Resource:R_IdleCurrency:25"))
            .Detach();
    }
}

} // namespace vallowyn
