#include "narrative/screens/NarrativeStepRunner.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/animals/AnimalEvents.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/narrative/INarrativeStage.h"
#include "contracts/ui/IToastSystem.h"
#include "core/lookup/LocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "narrative/chapters/NarrativeService.h"
#include "progression/daily/DailyTaskService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/PermissionService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// Two gifts that move on at once, a pause of two seconds, and a third gift that ends the chapter. The first gift's
// animal is heard at once by someone who reports a tag, before the gift is over.
class NarrativeStepRunnerTest : public GameTest {
protected:
    NarrativeStepRunnerTest() {
        Sheet("NarrativeChapterDefinition", R"([{"id": "Intro", "enabled": true, "tag_expression": "Begin"}])");
        Sheet("NarrativeStepChainDefinition", R"({"Intro": [
            {"step_id": "gift",
             "metadata_raw": "{RewardData: \"RR:G:Resource:R_Trophy:1\", AnimalGrantsMergeObject: \"A_Owl:MO_Seed1\"}"},
            {"step_id": "echo", "metadata_raw": "{RewardData: \"RR:G:Resource:R_Trophy:100\"}"},
            {"step_id": "pause", "metadata_raw": "{Wait: \"Seconds:2\"}", "exit_condition": "WaitComplete"},
            {"step_id": "cheer", "metadata_raw": "{RewardData: \"RR:G:Resource:R_Trophy:10\"}"}]})");
        MessageBroker::Default().Subscribe<ShowTutorialEvent>(
            Owner, [this](const ShowTutorialEvent& event) { Ran.push_back(event.StepDefinition->StepId); });
        MessageBroker::Default().Subscribe<AnimalMergeItemBubbleEvent>(Owner, [] { Report("Bubbled"); });
    }

    // As when the island has loaded.
    void Play() {
        Start();
        Game().NarrativeSteps.Listen();
        Game().NarrativeSteps.Listen();
    }

    static void Report(std::string tag) { MessageBroker::Default().Publish(TagsReported({std::move(tag)})); }

    static std::shared_ptr<NarrativeStepDefinition> Step(std::string metadata) {
        auto step = std::make_shared<NarrativeStepDefinition>();
        step->StepId = "hand";
        step->MetadataRaw = std::move(metadata);
        step->ResolveMetadata();
        return step;
    }

    void RunStep(std::string metadata) { Await(Game().NarrativeSteps.RunStep(Step(std::move(metadata)))); }

    std::vector<std::string> Ran;
};

TEST_F(NarrativeStepRunnerTest, AChapterOfInstantAndWaitingStepsRunsEachOnceAndInOrder) {
    Play();
    Report("Begin");
    EXPECT_THAT(Ran, ElementsAre("gift", "echo", "pause"));
    EXPECT_EQ(Balance("R_Trophy"), 101);
    RunSeconds(1.5);
    EXPECT_THAT(Ran, ElementsAre("gift", "echo", "pause"));

    // The report of the pause's end reaches the last step only once that has run, and ends the chapter.
    RunSeconds(1);
    EXPECT_THAT(Ran, ElementsAre("gift", "echo", "pause", "cheer"));
    EXPECT_EQ(Balance("R_Trophy"), 111);
    EXPECT_TRUE(Game().Narrative.LaunchNarrative("Intro").HasError(
        INarrativeService::ErrorCodes::NarrativeChapterAlreadyComplete));

    Report("Begin");
    RunSeconds(3);
    EXPECT_THAT(Ran, ElementsAre("gift", "echo", "pause", "cheer"));
    EXPECT_EQ(Balance("R_Trophy"), 111);
}

// What the steps had put on the screen is gone after a restart, so the chapter starts over from its first step, which
// runs whole again, at the first report.
TEST_F(NarrativeStepRunnerTest, AChapterInterruptedByARestartStartsOverAtTheFirstReport) {
    Play();
    Report("Begin");
    Restart();
    Game().NarrativeSteps.Listen();
    Ran.clear();
    RunSeconds(3);
    EXPECT_TRUE(Ran.empty());

    Report("Anything");
    EXPECT_THAT(Ran, ElementsAre("gift", "echo", "pause"));
    EXPECT_EQ(Balance("R_Trophy"), 202);
    RunSeconds(2.5);
    EXPECT_THAT(Ran, ElementsAre("gift", "echo", "pause", "cheer"));
    EXPECT_EQ(Balance("R_Trophy"), 212);
}

TEST_F(NarrativeStepRunnerTest, ValuesAreReadTheSameInEveryLocaleAndOneThatDoesNotFitStopsTheStep) {
    Play();
    std::vector<std::vector<float>> moves;
    MessageBroker::Default().Subscribe<ForceCameraToPositionEvent>(
        Owner, [&](const auto& move) { moves.push_back({move.X, move.Z, move.TransitionTime}); });
    std::vector<int> bubbles;
    MessageBroker::Default().Subscribe<AnimalMergeItemBubbleEvent>(
        Owner, [&](const auto& bubble) { bubbles.push_back(bubble.Quantity); });
    int unselected = 0;
    MessageBroker::Default().Subscribe<UnselectAllEvent>(Owner, [&](const auto&) { ++unselected; });

    RunStep(R"({MoveCameraToPosition: "3.5:-4:12", AnimalGrantsMergeObject: "A_Owl:MO_Seed1"})");
    RunStep(R"({MoveCameraToPosition: "1:2:0", AnimalGrantsMergeObject: "A_Owl:MO_Seed1:3"})");
    EXPECT_THAT(moves, ElementsAre(ElementsAre(3.5F, -4.0F, 1.25F), ElementsAre(1.0F, 2.0F, 0.0F)));
    EXPECT_THAT(bubbles, ElementsAre(1, 3));

    // A failure stops the step before its later actions: the camera comes after the pause, the reward after both.
    Logged.Allow("The step's actions stop here");
    RunStep(R"({PauseGame: "true", MoveCameraToPosition: "0:0:1"})");
    RunStep(R"({MoveCameraToPosition: "3,5:0:1", RewardData: "RR:G:Resource:R_Trophy:1"})");
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_EQ(Balance("R_Trophy"), 0);

    // An unknown message is the first; a number beyond them is none. A reward that cannot be read does not stop the
    // step.
    Logged.Allow("Exception resolving reward");
    Logged.Allow("design team should be notified");
    RunStep(
        R"({FireMessageBrokerEvent: "Wave", RewardData: "RR:G:Resource:R_Trophy:1", SuppressAnimations: "maybe", AnimalGrantsMergeObject: "A_Owl:MO_Seed1"})");
    RunStep(R"({FireMessageBrokerEvent: 7})");
    EXPECT_EQ(unselected, 1);
    EXPECT_EQ(Balance("R_Trophy"), 0);
    EXPECT_THAT(bubbles, ElementsAre(1, 3, 1));

    // Booleans in text are read in any letter case; a key's presence is enough for some actions.
    RunStep(R"({SavingEnabled: "FALSE", LevelUpPlayer: null, CompleteTutorial: "FtueSocial"})");
    EXPECT_TRUE(Game().Saves.IsStopped());
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->Level.Value(), 1);
    EXPECT_TRUE(Game().Contexts.IsSocialTutorialCompleted());
    RunStep(R"({SavingEnabled: true})");
    EXPECT_FALSE(Game().Saves.IsStopped());

    // "wait" is no action, so nothing reports the end of a wait.
    int waits = 0;
    MessageBroker::Default().Subscribe<TagsReported>(
        Owner, [&](const TagsReported& tags) { waits += tags.Contains(TagEvent::WaitComplete); });
    RunStep(R"({wait: "Frames:1"})");
    RunStep(R"({Wait: "Frames:2", RewardData: "RR:G:Resource:R_Trophy:1"})");
    RunStep(R"({Wait: "9:2"})");
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(Balance("R_Trophy"), 1);
}

// Writes down what the step asks of the screen.
class RecordingStage final : public INarrativeStage {
public:
    void DestroySceneObject(const std::string&, const std::string& name) override {
        Calls.push_back("destroy " + name);
    }
    void CreateTemplate(const std::string&, const std::string& path, const std::string& parent) override {
        Calls.push_back("create " + path + " in " + parent);
    }
    void SetCanvasEnabled(const std::vector<std::string>& names, bool enabled) override {
        Calls.push_back("canvases " + Join(names, ",") + (enabled ? " on" : " off"));
    }
    void OverrideStoryMessage(const std::string& category, const std::string& value) override {
        Calls.push_back("dialog " + category + "=" + value);
    }
    void ShowFullscreenImage(const std::string&, const std::string& path, const std::string& transition,
                             float seconds) override {
        Calls.push_back(fmt::format("image {} {} {}", path, transition, seconds));
    }
    void Highlight(const std::string&, const std::string& name, const std::optional<std::string>& button) override {
        Calls.push_back("highlight " + name + " " + button.value_or("-"));
    }
    void ShowMergeGridHint(const std::string&, const std::string& id, MergeHintType type) override {
        Calls.push_back("hint " + id + " " + EnumName(type));
    }
    void ShowTaskDragHint(const std::string&, const std::string& id, const std::string& key) override {
        Calls.push_back("drag " + id + " to " + key);
    }
    void PlayPhaseUpdate(const std::string& nodeId, const std::string& zoneId) override {
        Calls.push_back("phase " + nodeId + " " + zoneId);
    }

    std::vector<std::string> Calls;
};

TEST_F(NarrativeStepRunnerTest, WhatAStepShowsComesInItsOrderAndPointsOnlyOnceTheFrameIsLaidOut) {
    Play();
    RecordingStage stage;
    ServiceContainer::Application().Replace<INarrativeStage>(stage);
    const auto step = Step(R"({PhaseUpdate: "N1:Z1", TaskDragHint: "MO_Seed1:Bin", MergeGridHint: "MO_Seed1",
        HighlightId: "Button", MapHighlightButton: "", Wait: "Frames:2", FullscreenImage: "Dawn:Fade:0.5",
        SetCanvasEnabled: "Top-Bottom:false", CreatePrefab: "Arrow:Board", DestroyGameObject: "Fog",
        StoryMessageOverride: "0:Left"})");
    step->StoryMessageId = "Owl:hello";
    const Task<> run = Game().NarrativeSteps.RunStep(step);
    EXPECT_THAT(stage.Calls, ElementsAre("dialog 0=Left", "destroy Fog", "create Arrow in Board",
                                         "canvases Top,Bottom off", "image Dawn Fade 0.5"));
    Await(run);
    EXPECT_THAT(stage.Calls, ElementsAre("dialog 0=Left", "destroy Fog", "create Arrow in Board",
                                         "canvases Top,Bottom off", "image Dawn Fade 0.5", "highlight Button -",
                                         "hint MO_Seed1 DragHint", "drag MO_Seed1 to Bin", "phase N1 Z1"));

    // A highlight must be named by a string: the hints after it are not shown.
    stage.Calls.clear();
    Logged.Allow("The step's actions stop here");
    RunStep(R"({HighlightId: 5, MapHighlightButton: "highlightTarget", MergeGridHint: "MO_Seed1:TapHint"})");
    RunStep(R"({HighlightId: "Button", MapHighlightButton: "highlightTarget", MergeGridHint: "MO_Seed1:TapHint"})");
    EXPECT_THAT(stage.Calls, ElementsAre("highlight Button highlightTarget", "hint MO_Seed1 TapHint"));
    ServiceContainer::Application().Unregister<INarrativeStage>();
}

// A picture or a template is named by its key in the pack; one that reaches outside the pack shows nothing.
TEST_F(NarrativeStepRunnerTest, PicturesAndTemplatesAreNamedByKeysOfThePackAndNothingElse) {
    Play();
    RecordingStage stage;
    ServiceContainer::Application().Replace<INarrativeStage>(stage);
    Logged.Allow("The step's actions stop here");
    for (const char* path :
         {"../../etc/passwd", "/etc/passwd", "Story/../../secret", "Story//Dawn", "Story\\\\Dawn", "."}) {
        RunStep(fmt::format(R"({{CreatePrefab: "{0}:Board", FullscreenImage: "{0}:Fade:1"}})", path));
        RunStep(fmt::format(R"({{FullscreenImage: "{0}:Fade:1"}})", path));
    }
    EXPECT_THAT(stage.Calls, testing::IsEmpty());
    RunStep(R"({CreatePrefab: "Story/Arrow:Board", FullscreenImage: "Story/Dawn:Fade:1"})");
    EXPECT_THAT(stage.Calls, ElementsAre("create Story/Arrow in Board", "image Story/Dawn Fade 1"));
    ServiceContainer::Application().Unregister<INarrativeStage>();
}

// Shows the toasts' titles.
class NotedToasts final : public IToastSystem {
public:
    void ShowGenericToast(const std::string&, ToastLocation) override {}
    void ShowDebugToast(const std::string&, ToastLocation) override {}
    void ShowIconToast(const std::string&, const std::string&, const std::string&, ToastLocation) override {}
    void ShowTaskUpdatedToast(const ProgressModel& progress, const std::string& taskName,
                              std::function<void()>) override {
        Shown.push_back(fmt::format("{} {}/{}", taskName, progress.Numerator, progress.Denominator));
    }
    void ShowToast(ToastType, std::any, ToastLocation) override {}
    void ClearToasts() override {}
    void ClearToastsAtLocation(ToastLocation) override {}

    std::vector<std::string> Shown;
};

// The daily tasks hear the game's reports through the story, and only once they are open; each one that a report
// finishes is announced once.
TEST_F(NarrativeStepRunnerTest, DailyTasksHearTheReportsOnceTheyAreOpenAndEachFinishedOneIsAnnounced) {
    Sheet("FeatureDefinition", R"([{"id": "F_Daily", "feature": "DailyTasks", "enabled": true}])");
    Sheet("DailyTaskDefinition", R"([
        {"id": "D_Wave", "task_category": "GuaranteedTask", "task_type": "Waved", "target_amount_min": 2,
         "target_amount_max": 2, "reward": "RR:G:Resource:R_Trophy:1", "title_key": "LOC_WAVE"},
        {"id": "D_Nod", "task_category": "GuaranteedTask", "task_type": "Nodded", "target_amount_min": 1,
         "target_amount_max": 1, "reward": "RR:G:Resource:R_Trophy:1", "title_key": "LOC_NOD"}])");
    Start();
    NotedToasts toasts;
    ServiceContainer::Application().Replace<IToastSystem>(toasts);
    ASSERT_TRUE(Game().DailyTasks.RollDailyTasksIfExpired().Response);
    // A day is filled up with copies of its tasks; each copy is announced.
    std::vector<std::string> nod, wave;
    for (const auto& task : Game().DailyTasks.GetActiveDailyTasks().Response) {
        const bool isNod = task->DefinitionId == "D_Nod";
        (isNod ? nod : wave).push_back(Game().Localization.Get(isNod ? "LOC_NOD" : "LOC_WAVE"));
    }
    ASSERT_FALSE(nod.empty());
    ASSERT_FALSE(wave.empty());
    const auto shown = [&toasts](const std::string& title) { return std::ranges::count(toasts.Shown, title); };

    // Before the island has loaded, and while the feature is closed, nobody hears.
    Report("Nodded");
    MessageBroker::Default().Publish(IdleLayerLoaded{});
    Report("Nodded");
    Report("Waved");
    Report("Waved");
    EXPECT_THAT(toasts.Shown, testing::IsEmpty());

    Game().Permissions.AddPermission(Feature::DailyTasks);
    MessageBroker::Default().Publish(IdleLayerLoaded{});
    Report("Waved");
    Report("Nodded");
    EXPECT_EQ(shown(nod[0] + " 1/1"), nod.size());
    EXPECT_EQ(toasts.Shown.size(), nod.size());
    Report("Waved");
    EXPECT_EQ(shown(wave[0] + " 2/2"), wave.size());
    EXPECT_EQ(toasts.Shown.size(), nod.size() + wave.size());
    ServiceContainer::Application().Unregister<IToastSystem>();
}

} // namespace
} // namespace vallowyn
