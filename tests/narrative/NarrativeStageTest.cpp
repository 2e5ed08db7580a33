#include "contracts/narrative/INarrativeService.h"
#include "contracts/narrative/NarrativeStagingSteps.h"
#include "engine/controls/Button.h"
#include "narrative/NarrativeScreenTest.h"
#include "narrative/screens/HighlightCanvas.h"
#include "narrative/screens/StoryDialogPresenter.h"
#include "ui/bindings/ButtonEvents.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The steps of the story, run by the real step runner, on the stage beside the dialogs and a small screen of its own:
// a button that the tutorial can press, and a place for templates.
class NarrativeStageTest : public NarrativeScreenTest {
protected:
    NarrativeStageTest() {
        Sheet("StoryChainDefinition", R"({"Welcome": [
            {"message_id": "hello", "speaker_name": "LOC_QUENNOW", "content": "LOC_HELLO", "is_last_message": true}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback", "dialog_speed": 3}])");
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::SavedGameSuccess)) return; // the autosave's, which comes when it will
            for (const std::string& tag : tags.Tags) Reported.push_back(tag);
        });
    }

    void SetUp() override {
        StartGame();
        Build(R"(<Canvas><Use template="Narrative/Dialogs" name="Dialogs"/>
            <Column name="Screen"><Box name="Sow" size="300" skin="button-leaf" with="InvokableButton"/>
            <Box name="Shelf" size="300"/></Column></Canvas>)");
        RunFrames();
        Get<InvokableButton>("Sow").Clicked.Subscribe(Owner, [this] { Reported.push_back("Sown"); });
    }

    void TearDown() override {
        NarrativeStagingSteps::Shared().PhaseUpdate = nullptr;
        NarrativeScreenTest::TearDown();
    }

    void RunStep(std::string metadata, std::string storyMessage = "") {
        auto step = std::make_shared<NarrativeStepDefinition>();
        step->StepId = "step";
        step->StoryMessageId = std::move(storyMessage);
        step->MetadataRaw = std::move(metadata);
        step->ResolveMetadata();
        const Task<> run = Game().NarrativeSteps.RunStep(step);
        RunUntil([&] { return !run.IsPending(); });
        RunFrames();
    }

    int Count(std::string_view name) {
        int count = 0;
        for (GameObject* object : TheEngine.GetScene().AllObjects(Inactive::Include)) count += object->Name() == name;
        return count;
    }

    std::vector<std::string> Reported;
};

TEST_F(NarrativeStageTest, AHighlightPressesItsButtonForThePlayerAndAMissingOneIsReported) {
    RunStep(R"({HighlightId: "Sow", MapHighlightButton: "highlightTarget"})");
    auto* overlay = Named("Sow").GetComponentInChildren<HighlightCanvasView>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Object().Rect()->Size(), Named("Sow").Rect()->Size());

    TapAt(ScreenBounds(Named("Sow")).value().Center());
    EXPECT_THAT(Reported, ElementsAre("Sown", "TappedHighlight"));

    // Without a button to press, the tap only reports.
    Reported.clear();
    RunStep(R"({HighlightId: "Shelf"})");
    TapAt(ScreenBounds(Named("Shelf")).value().Center());
    EXPECT_THAT(Reported, ElementsAre("TappedHighlight"));

    Logged.Allow("Highlight Nowhere not found");
    Logged.Allow("The design team should be notified");
    RunStep(R"({HighlightId: "Nowhere"})");
    EXPECT_EQ(Count("HighlightCanvas(Clone)"), 0);
}

TEST_F(NarrativeStageTest, TemplatesComeOnlyFromThePackAndOnlyUnderAnObjectThatIsThere) {
    RunStep(R"({CreatePrefab: "Shell/Arrival:Shelf"})");
    EXPECT_EQ(Named("Shelf").Children().size(), 1u);

    Logged.Allow("was not found in the resources");
    Logged.Allow("was not found in the hierarchy");
    Logged.Allow("The design team should be notified");
    Logged.Allow("takes a key of the pack");
    RunStep(R"({CreatePrefab: "../../etc/passwd:Shelf"})");
    RunStep(R"({CreatePrefab: "Shell/Arrival:Attic"})");
    EXPECT_EQ(Named("Shelf").Children().size(), 1u);

    RunStep(R"({DestroyGameObject: "Shelf"})");
    RunFrames();
    EXPECT_EQ(Count("Shelf"), 0);
}

TEST_F(NarrativeStageTest, TheFullScreenPictureIsMadeOnceAndAgainAfterAStepHasDestroyedIt) {
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:Show:0"})");
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:FadeIn:0.5"})");
    EXPECT_EQ(Count("FullscreenNarrative(Clone)"), 1);
    RunSeconds(0.6);
    EXPECT_THAT(Reported, ElementsAre("", "FullscreenImageTransitionDone", "", "FullscreenImageTransitionDone"));

    RunStep(R"step({DestroyGameObject: "FullscreenNarrative(Clone)"})step");
    RunFrames();
    EXPECT_EQ(Count("FullscreenNarrative(Clone)"), 0);
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:Show:0"})");
    EXPECT_EQ(Count("FullscreenNarrative(Clone)"), 1);
}

TEST_F(NarrativeStageTest, AStepsLayoutReachesItsOwnStoryMessage) {
    RunStep(R"({StoryMessageOverride: "Width:820,ShowBackground:true"})", "Welcome:hello");
    auto* presenter = Named("Dialogs").GetComponent<StoryDialogPresenter>();
    NarrativeDialogView* dialog = presenter->DialogOf(NarrativeMessageType::SimpleWithAvatars);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ViewModel()->HorizontalOffset.Value().second, 820);
    EXPECT_EQ(dialog->ViewModel()->BackgroundAlphaOption.Value(), 1);
}

TEST_F(NarrativeStageTest, APhaseUpdateIsOneTurnOfTheQueueThatEndsWithTheIslandsUpdate) {
    bool isOver = false;
    NarrativeStagingSteps::Shared().PhaseUpdate = [&](const std::string& nodeId, const std::string& zoneId) {
        Reported.push_back(nodeId + "/" + zoneId);
        return std::make_shared<ActionCommand>([&] { isOver = true; });
    };
    RunStep(R"({PhaseUpdate: "N_Pond:Z_Meadow"})");
    EXPECT_THAT(Reported, IsEmpty());
    ASSERT_EQ(RequestsOf(UIEventType::MapReveal), 1);

    StartTurn(UIEventType::MapReveal);
    EXPECT_TRUE(isOver);
    EXPECT_THAT(Reported, ElementsAre("N_Pond/Z_Meadow", "PhaseUpdated", "Z_Meadow"));
    EXPECT_EQ(FinishedOf(UIEventType::MapReveal), 1);

    // Without the island's part it is over as soon as it starts.
    NarrativeStagingSteps::Shared().PhaseUpdate = nullptr;
    RunStep(R"({PhaseUpdate: "N_Pond:Z_Meadow"})");
    StartTurn(UIEventType::MapReveal);
    EXPECT_EQ(FinishedOf(UIEventType::MapReveal), 2);
}

} // namespace
} // namespace vallowyn
