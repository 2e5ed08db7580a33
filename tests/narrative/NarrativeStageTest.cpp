/*
 * Runs single story steps from raw metadata text and compares the scene, the published tags and
 * the queue of turns with what the step asked for. The base fixture starts the game, builds the
 * screen and gathers button presses and tags in one list, so that their order can be checked. The
 * hint fixture adds a merge board, asks the stage for hints directly and publishes by hand the
 * reports that end them. Log lines that a bad step causes are allowed before that step runs.
 */
#include "contracts/narrative/INarrativeService.h"
#include "contracts/narrative/INarrativeStage.h"
#include "contracts/narrative/NarrativeStagingSteps.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "engine/canvas/Canvas.h"
#include "engine/controls/Button.h"
#include "merge/board/MergeService.h"
#include "narrative/NarrativeScreenTest.h"
#include "narrative/screens/HighlightCanvas.h"
#include "narrative/screens/NarrativeStepRunner.h"
#include "narrative/screens/PointerHints.h"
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
    // GoogleTest constructs the fixture before it calls SetUp, so the sheets are already given
    // when StartGame runs.
    NarrativeStageTest() {
        // The chain's key and the message id together make the address that steps use:
        // "Welcome:hello".
        Sheet("StoryChainDefinition", R"({"Welcome": [
            {"message_id": "hello", "speaker_name": "LOC_QUENNOW", "content": "LOC_HELLO", "is_last_message": true}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback", "dialog_speed": 3}])");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1"}, {"id": "MO_Stick1"}])");
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            // A report with this tag is dropped whole, together with whatever other tags it
            // carries.
            if (tags.Contains(TagEvent::SavedGameSuccess)) return; // the autosave's, which comes when it will
            // Each tag becomes an entry of its own, so one report with two tags shows up as two
            // neighbouring elements in the expected lists.
            for (const std::string& tag : tags.Tags) Reported.push_back(tag);
        });
    }

    void SetUp() override {
        StartGame();
        Build(R"(<Canvas><Use template="Narrative/Dialogs" name="Dialogs"/>
            <Column name="Screen"><Box name="Sow" size="300" skin="button-leaf" with="InvokableButton"/>
            <Box name="Shelf" size="300"/></Column></Canvas>)");
        RunFrames();
        // "Sown" is no tag. It goes into the same list as the tags so that a test can tell whether
        // the press came before or after the report.
        Get<InvokableButton>("Sow").Clicked.Subscribe(Owner, [this] { Reported.push_back("Sown"); });
    }

    void TearDown() override {
        // The staging steps are shared and outlive a test, while a test's PhaseUpdate captures its
        // local variables by reference. Left in place, it would be called in a later test with
        // references to variables that are gone.
        NarrativeStagingSteps::Shared().PhaseUpdate = nullptr;
        NarrativeScreenTest::TearDown();
    }

    // Runs one step until its own task is over. A phase update that the step has only queued may
    // still be waiting for its turn when this returns.
    void RunStep(std::string metadata, std::string storyMessage = "") {
        auto step = std::make_shared<NarrativeStepDefinition>();
        step->StepId = "step";
        step->StoryMessageId = std::move(storyMessage);
        step->MetadataRaw = std::move(metadata);
        // Reads MetadataRaw, so it has to come after the text has been set and before the runner
        // gets the step.
        step->ResolveMetadata();
        const Task<> run = Game().NarrativeSteps.RunStep(step);
        RunUntil([&] { return !run.IsPending(); });
        RunFrames();
    }

    // Inactive objects count too, so a result of 0 means that the object is gone and not merely
    // hidden.
    int Count(std::string_view name) {
        int count = 0;
        for (GameObject* object : TheEngine.GetScene().AllObjects(Inactive::Include)) count += object->Name() == name;
        return count;
    }

    // Tags and presses in the order in which they arrived; tests clear it between steps when they
    // need a fresh list.
    std::vector<std::string> Reported;
};

// The merge form with a board of four cells and a seed on it, for the board's hints.
class NarrativeHintTest : public NarrativeStageTest {
protected:
    void SetUp() override {
        NarrativeStageTest::SetUp();
        // The raw string needs the delimiter xml, because the name's closing parenthesis and quote
        // would otherwise end it in the middle of the markup.
        TheEngine.GetTemplates().Define("Board", R"xml(<Canvas><Box name="MergeLayerForm(Clone)" size="fill"/>
            <Grid tag="MergeCellsParent" columns="2" cell="100"><Box size="100"/><Box size="100"/><Box size="100"/>
            <Box size="100"/></Grid></Canvas>)xml");
        TheEngine.GetTemplates().Get("Board").Instantiate();
        // The seed is added only once the board is in the scene. It is the object that ShowHint
        // points at.
        ASSERT_FALSE(Game().Merge.AddMergeObjectToGrid("MO_Seed1", 0, RewardContext::None).HasError());
        RunFrames();
    }

    // Goes to the stage without a step runner, so no step ends by itself: the hint stays until a
    // test reports the end of stepId.
    void ShowHint(const std::string& stepId) {
        ServiceContainer::Application().Resolve<INarrativeStage>()->ShowMergeGridHint(stepId, "MO_Seed1",
                                                                                      MergeHintType::TapHint);
        RunFrames();
    }

    int Hints() {
        int count = 0;
        for (GameObject* object : TheEngine.GetScene().AllObjects(Inactive::Include))
            count += object->GetComponent<DynamicPointerSwipeView>() != nullptr;
        return count;
    }

    // The frames afterwards let the stage's answer to the report, such as taking a hint away, show
    // in the scene before the test counts.
    void Report(TagEvent event, std::vector<std::string> tags = {}) {
        MessageBroker::Default().Publish(TagsReported(event, std::move(tags)));
        RunFrames();
    }
};

TEST_F(NarrativeStageTest, AHighlightPressesItsButtonForThePlayerAndAMissingOneIsReported) {
    RunStep(R"({HighlightId: "Sow", MapHighlightButton: "highlightTarget"})");
    // The overlay is made as a child of the highlighted object and has to cover it exactly, so
    // that a tap anywhere on the button lands on the overlay.
    auto* overlay = Named("Sow").GetComponentInChildren<HighlightCanvasView>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Object().Rect()->Size(), Named("Sow").Rect()->Size());

    TapAt(ScreenBounds(Named("Sow")).value().Center());
    // One tap gives both entries, the button's press first. A handler of the tag can therefore
    // rely on the press having happened.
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
    // The value is the template's key, a colon, and the name of the object that becomes its
    // parent.
    RunStep(R"({CreatePrefab: "Shell/Arrival:Shelf"})");
    EXPECT_EQ(Named("Shelf").Children().size(), 1u);

    Logged.Allow("was not found in the resources");
    Logged.Allow("was not found in the hierarchy");
    Logged.Allow("The design team should be notified");
    Logged.Allow("takes a key of the pack");
    // The first step has a path that is no key of the pack, the second a parent that is not in the
    // scene. Either way the shelf keeps the one child it had.
    RunStep(R"({CreatePrefab: "../../etc/passwd:Shelf"})");
    RunStep(R"({CreatePrefab: "Shell/Arrival:Attic"})");
    EXPECT_EQ(Named("Shelf").Children().size(), 1u);

    RunStep(R"({DestroyGameObject: "Shelf"})");
    RunFrames();
    EXPECT_EQ(Count("Shelf"), 0);
}

TEST_F(NarrativeStageTest, TheFullScreenPictureIsMadeOnceAndAgainAfterAStepHasDestroyedIt) {
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:Show:0"})");
    // The second picture goes to the view that the first step made, which is why the count stays
    // at 1 although two steps asked for one.
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:FadeIn:0.5"})");
    EXPECT_EQ(Count("FullscreenNarrative(Clone)"), 1);
    // Longer than the half second of the fade, so both transitions have reported by now, each with
    // two tags: four entries in all.
    RunSeconds(0.6);
    EXPECT_THAT(Reported, ElementsAre("", "FullscreenImageTransitionDone", "", "FullscreenImageTransitionDone"));

    // The delimiter step is needed here because the object's name contains a parenthesis followed
    // by a quote.
    RunStep(R"step({DestroyGameObject: "FullscreenNarrative(Clone)"})step");
    RunFrames();
    EXPECT_EQ(Count("FullscreenNarrative(Clone)"), 0);
    // The stage has to notice that its view was destroyed from outside; if it went on using the
    // old one, nothing would appear.
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:Show:0"})");
    EXPECT_EQ(Count("FullscreenNarrative(Clone)"), 1);
}

TEST_F(NarrativeStageTest, AStepsLayoutReachesItsOwnStoryMessage) {
    // Layout and message belong to the same step, so the override must be in force by the time the
    // dialog for that message is shown.
    RunStep(R"({StoryMessageOverride: "Width:820,ShowBackground:true"})", "Welcome:hello");
    auto* presenter = Named("Dialogs").GetComponent<StoryDialogPresenter>();
    NarrativeDialogView* dialog = presenter->DialogOf(NarrativeMessageType::SimpleWithAvatars);
    ASSERT_NE(dialog, nullptr);
    // "Width:820" arrives as the second value of the horizontal offset, and "ShowBackground:true"
    // as an alpha of 1.
    EXPECT_EQ(dialog->ViewModel()->HorizontalOffset.Value().second, 820);
    EXPECT_EQ(dialog->ViewModel()->BackgroundAlphaOption.Value(), 1);
}

TEST_F(NarrativeStageTest, APhaseUpdateIsOneTurnOfTheQueueThatEndsWithTheIslandsUpdate) {
    bool isOver = false;
    // The hook gets the two halves of "N_Pond:Z_Meadow" and returns the command that makes up the
    // island's part of the turn.
    NarrativeStagingSteps::Shared().PhaseUpdate = [&](const std::string& nodeId, const std::string& zoneId) {
        Reported.push_back(nodeId + "/" + zoneId);
        return std::make_shared<ActionCommand>([&] { isOver = true; });
    };
    RunStep(R"({PhaseUpdate: "N_Pond:Z_Meadow"})");
    // The step is over, but it has only asked for a turn: the hook has not been called and no tag
    // has been sent.
    EXPECT_THAT(Reported, IsEmpty());
    ASSERT_EQ(RequestsOf(UIEventType::MapReveal), 1);

    StartTurn(UIEventType::MapReveal);
    EXPECT_TRUE(isOver);
    // The hook runs first; the report that follows carries the zone's id after its tag.
    EXPECT_THAT(Reported, ElementsAre("N_Pond/Z_Meadow", "PhaseUpdated", "Z_Meadow"));
    EXPECT_EQ(FinishedOf(UIEventType::MapReveal), 1);

    // Without the island's part it is over as soon as it starts.
    NarrativeStagingSteps::Shared().PhaseUpdate = nullptr;
    // With no hook set, the turn has no command to wait for. The count runs on from the turn
    // before, hence 2.
    RunStep(R"({PhaseUpdate: "N_Pond:Z_Meadow"})");
    StartTurn(UIEventType::MapReveal);
    EXPECT_EQ(FinishedOf(UIEventType::MapReveal), 2);
}

TEST_F(NarrativeHintTest, AHintGoesWhenItsStepEndsWhenTheNextReplacesItAndWhenTheChapterEnds) {
    ShowHint("tap_seed");
    EXPECT_EQ(Hints(), 1);
    ShowHint("drag_seed");
    EXPECT_EQ(Hints(), 1) << "the next step's hint replaces the one before";

    // The report carries the chapter's id and then the step's. Only the step's differs between
    // this report and the next, so that is what decides.
    Report(TagEvent::NarrativeStepComplete, {"CH_Wake", "tap_seed"});
    EXPECT_EQ(Hints(), 1) << "another step's end leaves the hint of the current one";
    Report(TagEvent::NarrativeStepComplete, {"CH_Wake", "drag_seed"});
    EXPECT_EQ(Hints(), 0);

    ShowHint("last_step");
    // A report about the very object that the hint points at is not the end of its step, so the
    // hint stays.
    Report(TagEvent::MergeObjectCreated, {"MO_Seed1"});
    EXPECT_EQ(Hints(), 1);
    Report(TagEvent::NarrativeChapterComplete);
    EXPECT_EQ(Hints(), 0) << "the chapter's end names no step but ends its last";
}

// The satchel's first roll may bring something else than what the next step would have merged: the hand goes back to
// the satchel until the pair is on the board, and then shows the merge, for as long as that step lasts.
TEST_F(NarrativeHintTest, AMergeHintWithoutItsPairPointsBackAtWhatWasTappedUntilThePairIsThere) {
    INarrativeStage& stage = *ServiceContainer::Application().Resolve<INarrativeStage>();
    // Finds a visible part of the hint by name. Hidden parts are skipped, so a null result also
    // tells that this hand is switched off.
    auto hand = [&](std::string_view part) -> GameObject* {
        for (GameObject* object : TheEngine.GetScene().AllObjects(Inactive::Skip))
            if (object->Name() == part && object->Parent() && object->Parent()->GetComponent<DynamicPointerSwipeView>())
                return object;
        return nullptr;
    };
    auto cell = [&](int index) { return TheEngine.GetScene().FindWithTag("MergeCellsParent")->Children()[index]; };
    // A failed ASSERT in here leaves only the lambda, not the test that calls it.
    auto add = [&] {
        ASSERT_FALSE(Game().Merge.AddMergeObjectToGrid("MO_Stick1", 0, RewardContext::None).HasError());
        RunFrames();
    };

    // The seed in cell 0 plays the satchel. Its hint ends with its step, but the stage must
    // remember the place for the next hint.
    ShowHint("tap_satchel");
    Report(TagEvent::NarrativeStepComplete, {"CH_Board", "tap_satchel"});
    add();
    // A drag needs two sticks and the board has one, so the stage falls back to the tapping hand.
    stage.ShowMergeGridHint("merge_sticks", "MO_Stick1", MergeHintType::DragHint);
    RunFrames();
    ASSERT_EQ(Hints(), 1);
    ASSERT_NE(hand("TapHand"), nullptr);
    // Only x is compared, since the hand is drawn below its cell and not on it.
    EXPECT_NEAR(hand("TapHand")->Position().x, cell(0)->Position().x, 0.5f) << "back at the satchel's cell";

    add();
    EXPECT_EQ(Hints(), 1);
    ASSERT_NE(hand("Pointer"), nullptr) << "the pair is there: the hand drags one onto the other";
    EXPECT_EQ(hand("TapHand"), nullptr);

    Report(TagEvent::NarrativeStepComplete, {"CH_Board", "merge_sticks"});
    EXPECT_EQ(Hints(), 0);
    // The pair is on the board this time, and the step is ended before another stick arrives; that
    // stick must not wake the hint again.
    stage.ShowMergeGridHint("later", "MO_Stick1", MergeHintType::DragHint);
    Report(TagEvent::NarrativeStepComplete, {"CH_Board", "later"});
    add();
    EXPECT_EQ(Hints(), 0) << "an ended step's hint never comes back";
}

// A reward's notice that comes while the story speaks stays under the dialog; the swipe still covers both. A story
// picture covers the notices, and its dialog is read over it.
TEST_F(NarrativeStageTest, TheStoryDialogsDrawOverTheirPictureAndTheToastsAndUnderTheSwipe) {
    // These two templates are put in the scene only to read their canvases' sorting orders.
    const int toasts =
        TheEngine.GetTemplates().Get("Shell/Toasts").Instantiate().GetComponent<Canvas>()->SortingOrder();
    const int swipe = TheEngine.GetTemplates().Get("Shell/Swipe").Instantiate().GetComponent<Canvas>()->SortingOrder();
    const int dialogs = Named("Dialogs").GetComponent<Canvas>()->SortingOrder();
    RunStep(R"({FullscreenImage: "UI/Narrative/StoryPage:Show:0"})", "Welcome:hello");
    const int picture = Named("FullscreenNarrative(Clone)").GetComponent<Canvas>()->SortingOrder();
    // Together the four comparisons fix the order from bottom to top: toasts, picture, dialogs,
    // swipe.
    EXPECT_GT(dialogs, toasts);
    EXPECT_LT(dialogs, swipe);
    EXPECT_GT(dialogs, picture);
    EXPECT_GT(picture, toasts);
}

} // namespace
} // namespace vallowyn
