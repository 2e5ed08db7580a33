/*
 * Drives each staged piece by itself, without a story or a step runner: a test makes a template or
 * builds markup, then calls the view or publishes an event on the default message broker. Frames
 * and seconds are run on in measured amounts, so that a test can look shortly before and shortly
 * after a change is due. The tags that the pieces report are gathered in order and compared as a
 * list. The pointer tests add a grid of cells and one hint, and measure where its hand is at
 * chosen moments.
 */
#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "core/tags/Tags.h"
#include "engine/canvas/RectTransform.h"
#include "engine/motion/Animator.h"
#include "narrative/screens/HighlightCanvas.h"
#include "narrative/screens/NarrativeTags.h"
#include "narrative/screens/PointerHints.h"
#include "narrative/screens/StagedMoments.h"
#include "support/UiTest.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A view model with a line of text, a signal to cut its typing short, and a command for when it has all been shown.
class TypedLine final : public ViewModelBase {
public:
    // The names given here are the paths that the bindings in the markup use, so "Text", "Skip"
    // and "Typed" must match them letter for letter.
    static void Describe(Fields<TypedLine>& fields) {
        fields.Base<ViewModelBase>()
            .Property("Text", &TypedLine::Text)
            .Trigger("Skip", &TypedLine::Skip)
            .Command("Typed", &TypedLine::Typed);
    }

    // Counts its calls instead of setting a flag, so that an end reported twice would show.
    void Typed() { ++Completions; }

    StringProperty Text;
    Trigger Skip;
    int Completions = 0;
};

// What a tutorial step puts on the screen and waits for: pictures, animations, highlights and hints, on the game's own
// templates, with the tags they report noted.
class StagingTest : public UiTest {
protected:
    StagingTest() {
        // The tags have to be known before a test builds markup that contains them, such as
        // PlayAnimationListener.
        RegisterNarrativeTags(Tags());
        Services().Register<ResourceLoader>(Loader);
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            for (const std::string& tag : tags.Tags) Reported.push_back(tag);
        });
    }

    void TearDown() override {
        // The loader is a member of this fixture, so it is taken out of the services while it
        // still exists.
        Services().Unregister<ResourceLoader>();
        UiTest::TearDown();
    }

    // Reads the alpha of the image's own colour; that of a CanvasGroup above it does not enter.
    float AlphaOf(std::string_view name) { return Named(name).GetComponent<Image>()->GetColor().A; }

    ResourceLoader Loader{TheEngine};
    std::vector<std::string> Reported;
};

TEST_F(StagingTest, APictureAskedForAsItsViewIsMadeStaysAndEachTransitionReportsWhenItEnds) {
    // As the step does: the view is made, and asked for its picture at once, before its first frame.
    GameObject& root = Build("<Canvas/>");
    auto& view =
        *Templates().Get("Narrative/FullscreenNarrative").Instantiate(&root).GetComponent<FullscreenNarrative>();
    // No picture has this path, so the view has to fall back on its own and still report that the
    // transition is done.
    view.CreateFullscreenImage({.ImagePath = "UI/Narrative/NoSuchPicture", .TransitionType = "Show"});
    RunFrames(3);
    EXPECT_FLOAT_EQ(AlphaOf("Picture"), 1);
    EXPECT_EQ(SpriteOf("Picture"), "UI/Narrative/StoryPage"); // the fallback
    EXPECT_THAT(Reported, ElementsAre("", "FullscreenImageTransitionDone"));

    Reported.clear();
    // This time the request comes as an event, which the view must hear by itself. The new picture
    // is there at once; only its alpha takes time.
    MessageBroker::Default().Publish(
        ShowFullscreenImageEvent{.ImagePath = "Portraits/Quennow", .TransitionType = "FadeIn", .TransitionTime = 1.5f});
    EXPECT_EQ(SpriteOf("Picture"), "Portraits/Quennow");
    // 1.4 of the 1.5 seconds: still fading and nothing reported. The next 0.2 seconds carry it
    // past the end.
    RunSeconds(1.4);
    EXPECT_THAT(Reported, IsEmpty());
    EXPECT_LT(AlphaOf("Picture"), 1);
    RunSeconds(0.2);
    EXPECT_THAT(Reported, ElementsAre("", "FullscreenImageTransitionDone"));
    EXPECT_FLOAT_EQ(AlphaOf("Picture"), 1);

    Reported.clear();
    view.CreateFullscreenImage({.ImagePath = "Portraits/Quennow", .TransitionType = "FadeOut", .TransitionTime = 1});
    // A picture that fades out has an alpha of 0 from the start, before any time has run, and must
    // not come back when the transition ends.
    EXPECT_FLOAT_EQ(AlphaOf("Picture"), 0);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(AlphaOf("Picture"), 0);
    EXPECT_FLOAT_EQ(AlphaOf("Backdrop"), 0);
    EXPECT_THAT(Reported, ElementsAre("", "FullscreenImageTransitionDone"));
}

TEST_F(StagingTest, AListenerPlaysOnlyForItsOwnNameAndReportsOnceTheAnimationHasBeenLeft) {
    // The bear's wave lasts half a second and leads back to the endless idle state. The rock has a
    // listener but no animator to play anything on.
    Show(R"(
      <Object name="Bear"><PlayAnimationListener animatorController="self"/>
        <Animator><State name="Idle" loop="true" seconds="1"/><State name="Wave" on="wave" next="Idle" seconds="0.5"/>
        </Animator></Object>
      <Object name="Rock"><PlayAnimationListener/></Object>)");
    // Nobody listens under the first name, and the second listener has nothing to play; neither
    // may report an end, or a step would move on without its animation.
    MessageBroker::Default().Publish(PlayAnimationEvent{"Owl", "Wave", "wave"});
    MessageBroker::Default().Publish(PlayAnimationEvent{"Rock", "Wave", "wave"});
    RunSeconds(3);
    EXPECT_THAT(Reported, IsEmpty());
    EXPECT_TRUE(Get<Animator>("Bear").IsIn("Idle"));

    MessageBroker::Default().Publish(PlayAnimationEvent{"Bear", "Wave", "wave"});
    RunSeconds(0.2);
    EXPECT_TRUE(Get<Animator>("Bear").IsIn("Wave"));
    // 1.2 seconds after the event the half second of waving is long over, yet nothing is reported.
    // The report comes within the next 0.2 seconds, with the object's name as its first tag.
    RunSeconds(1);
    EXPECT_THAT(Reported, IsEmpty());
    RunSeconds(0.2);
    EXPECT_THAT(Reported, ElementsAre("Bear", "AnimationComplete"));
}

TEST_F(StagingTest, AHighlightRepeatsItsButtonsPictureUnlessExcludedAndATapPressesItBeforeReporting) {
    Show(R"(<Column><Image name="Plant" sprite="🌷" size="200"/><Image name="Skip" sprite="🍓" size="200"/>
            <Object name="Tree" at="3 4 5" scale="2" rotation="30"/></Column>)");
    const Template overlay = Templates().Get("Narrative/HighlightCanvas");
    std::vector<std::string> pressed;
    // The callback gets the new object while it is being made, so the view has its state before
    // its first frame.
    GameObject& onPlant = overlay.Instantiate(&Named("Plant"), [&](GameObject& made) {
        // Notes "first" only if no tag has been reported yet, which is how the test sees that the
        // press precedes the report.
        made.GetComponent<HighlightCanvasView>()->SetRawState(
            HighlightCanvasState{.ClickCallback = [&] { pressed.push_back(Reported.empty() ? "first" : "late"); }});
    });
    onPlant.Rect()->Stretch();
    // The list is split at commas and the space after one does not matter. The strawberry is on
    // it, so the overlay leaves its target without a sprite.
    Templates().Define("Excluding", R"(<Use template="Narrative/HighlightCanvas" exclusionList="🍓, 🌰"/>)");
    GameObject& onSkip = Templates().Get("Excluding").Instantiate(&Named("Skip"));
    RunFrames(2);
    EXPECT_EQ(onPlant.FindChild("Target")->GetComponent<Image>()->GetSprite().Name, "🌷");
    EXPECT_FALSE(onSkip.FindChild("Target")->GetComponent<Image>()->GetSprite());

    // The tree is a plain object in the world, not a part of the canvas. The overlay must then
    // become a world-space canvas with a size of its own, 200 by 200, as there is no rectangle to
    // fill.
    GameObject& onTree = overlay.Instantiate(&Named("Tree"));
    RunFrames();
    EXPECT_TRUE(onTree.GetComponent<Canvas>()->IsWorldSpace());
    EXPECT_EQ(onTree.Rect()->Size(), glm::vec2(200, 200));
    EXPECT_EQ(onTree.LocalPosition().z, 0);
    EXPECT_EQ(onTree.LocalScale(), glm::vec3(1));
    EXPECT_EQ(onTree.Layer(), DefaultLayer);

    Tap("Plant");
    EXPECT_THAT(pressed, ElementsAre("first"));
    EXPECT_THAT(Reported, ElementsAre("TappedHighlight"));
    RunSeconds(0.5);
    // Only the tapped overlay goes. Inactive ones are included in the search, so hiding it would
    // not be enough.
    EXPECT_EQ(Named("Plant").GetComponentInChildren<HighlightCanvasView>(Inactive::Include), nullptr);
    EXPECT_NE(Named("Skip").GetComponentInChildren<HighlightCanvasView>(Inactive::Include), nullptr);
}

TEST_F(StagingTest, DraggingAcrossAHighlightLeavesTheListBeneathItWhereItIs) {
    std::string rows;
    // Twelve rows of 200 make at least 2400 units in a list 900 high, so there is plenty of room
    // for a drag of 400 to show.
    for (int row = 0; row < 12; ++row) rows += fmt::format(R"(<Box name="Row{}" size="900 200" skin="well"/>)", row);
    Show(R"(<Column size="fill"><Use template="Widgets/Scroll" height="900">)" + rows + "</Use></Column>");
    GameObject& overlay = Templates().Get("Narrative/HighlightCanvas").Instantiate(&Named("Row1"));
    overlay.Rect()->Stretch();
    RunFrames();
    // Taken after the frames that lay the list out; before them the position would not yet be the
    // resting one.
    const float top = Named("Content").Position().y;

    Drag(CenterOf("Row1"), CenterOf("Row1") + glm::vec2(0, 400));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Named("Content").Position().y, top);
    // The press began and ended on or near the overlay, but a drag is not a tap and must not count
    // as one.
    EXPECT_THAT(Reported, IsEmpty());

    // Beside it, the same drag scrolls.
    Drag(CenterOf("Row2"), CenterOf("Row2") + glm::vec2(0, 400));
    RunSeconds(1);
    EXPECT_NE(Named("Content").Position().y, top);
}

TEST_F(StagingTest, ATypedTextReportsItsEndOnceAndItsSignalShowsItWholeWithOrWithoutATypewriter) {
    auto line = MakeViewModel<TypedLine>();
    // "Line" has a typewriter for both bindings to work on; "Plain" has none, and its skip binding
    // must put up with that.
    ShowBound(line, R"(
      <Label name="Line" bind="Text"><Typewriter secondsPerCharacter="0.05"/>
        <TextAnimatorCompletedActionBinding path="Typed" targetTextAnimator="self"/>
        <SkipTextAnimatorOnTriggerBinding path="Skip" targetTextAnimator="self"/></Label>
      <Label name="Plain" text="Still"><SkipTextAnimatorOnTriggerBinding path="Skip"/></Label>)");
    line->Text.Set("Hello, keeper");
    // The text has 13 characters at 0.05 seconds each, about 0.65 seconds in all, so it is still
    // typing now and done two seconds later.
    RunSeconds(0.3);
    EXPECT_TRUE(Get<Typewriter>("Line").IsTyping());
    EXPECT_EQ(line->Completions, 0);
    RunSeconds(2);
    EXPECT_EQ(line->Completions, 1);
    RunSeconds(2);
    EXPECT_EQ(line->Completions, 1);

    line->Text.Set("The next line is long enough to still be typing");
    RunSeconds(0.2);
    // The 47 characters would take over two seconds. The signal ends the typing at once, with no
    // frame in between, and this counts as an end like the other.
    line->Skip.Set();
    EXPECT_FALSE(Get<Typewriter>("Line").IsTyping());
    EXPECT_EQ(line->Completions, 2);
    EXPECT_EQ(TextOf("Plain"), "Still");
}

// A board of two rows of five cells, 100 units apart.
class PointerHintTest : public StagingTest {
protected:
    void SetUp() override {
        std::string cells;
        for (int cell = 0; cell < 10; ++cell) cells += "<Box size=\"100\"/>";
        // The hint is told only the indices of cells, so the grid has to carry the tag by which
        // the board is found.
        GameObject& canvas = Show(
            R"(<Grid name="Cells" tag="MergeCellsParent" columns="5" cell="100" anchor="center">)" + cells + "</Grid>");
        Hint =
            Templates().Get("Prefabs/DynamicPointerSwipe").Instantiate(&canvas).GetComponent<DynamicPointerSwipeView>();
        // The cells get their places when the grid is laid out; positions read before that would
        // be of no use.
        RunFrames();
    }

    // Cells count row by row: 4 is the last of the first row and 9 lies straight below it, 100
    // units away.
    glm::vec3 Cell(int index) { return Named("Cells").Children()[static_cast<std::size_t>(index)]->Position(); }
    glm::vec3 PointerAt() { return Named("Pointer").Position(); }
    float PointerAlpha() { return Get<CanvasGroup>("Pointer").Alpha(); }

    // Belongs to the scene, not to the fixture; SetUp sets it anew for each test.
    DynamicPointerSwipeView* Hint = nullptr;
};

// Compares whole positions and allows half a unit, since a frame seldom falls exactly on the end
// of a movement.
MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 0.5f;
}

TEST_F(PointerHintTest, ADragHintGrowsInRestsGlidesToItsPartnerFadesAndStartsAgain) {
    // The hand is drawn 80 units below the centre of the cell that it points at.
    const glm::vec3 below{0, -80, 0};
    Hint->Initialize({4, 9}, MergeHintType::DragHint);
    RunFrames();
    EXPECT_TRUE(Named("Pointer").IsActiveInHierarchy());
    EXPECT_FALSE(Named("TapHand").IsActiveInHierarchy());
    EXPECT_THAT(PointerAt(), Near(Cell(4) + below));
    EXPECT_GT(Named("Pointer").LocalScale().x, 1.1f);

    // The looks add up to about 0.45 seconds at rest on the first cell, 1.3 on the partner, 1.75
    // almost faded out and 1.85 back at the start for the next round.
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Named("Pointer").LocalScale().x, 1);
    EXPECT_FLOAT_EQ(PointerAlpha(), 1);
    EXPECT_THAT(PointerAt(), Near(Cell(4) + below));
    RunSeconds(0.85);
    EXPECT_THAT(PointerAt(), Near(Cell(9) + below));
    RunSeconds(0.45);
    EXPECT_LT(PointerAlpha(), 0.2f);
    RunSeconds(0.1);
    EXPECT_THAT(PointerAt(), Near(Cell(4) + below));
}

TEST_F(PointerHintTest, ASelectHintBobsWithoutEndAndATapHintShowsOnlyTheStillHand) {
    const glm::vec3 below{0, -80, 0};
    Hint->Initialize({2}, MergeHintType::SelectHint);
    // Half of a bob that takes 1.6 seconds, so the hand is at its highest, 30 units up. A whole
    // bob later it must be there again.
    RunSeconds(0.8);
    EXPECT_THAT(PointerAt(), Near(Cell(2) + below + glm::vec3(0, 30, 0)));
    RunSeconds(1.6); // a whole bob later
    EXPECT_THAT(PointerAt(), Near(Cell(2) + below + glm::vec3(0, 30, 0)));

    // The same view is set up a second time, so whatever the select hint was showing and moving
    // has to give way to the other hand.
    Hint->Initialize({7}, MergeHintType::TapHint);
    RunSeconds(1);
    EXPECT_FALSE(Named("Pointer").IsActiveInHierarchy());
    EXPECT_TRUE(Named("TapHand").IsActiveInHierarchy());
    EXPECT_THAT(Named("TapHand").Position(), Near(Cell(7) + below));
}

TEST_F(PointerHintTest, AHintsBlockerComesTwoFramesAfterItIsEnabledAndGoesWhenItIsDisabled) {
    GameObject& hint = Build(R"(<Box name="Holder"><Box name="Inner"><Box name="Hint" size="50">
        <PointerSwipeView blockUITemplate="Shell/Arrival"/></Box></Box></Box>)");
    GameObject& inner = Named("Inner");
    // Switching the hint off now does not call the blocker back: it still appears once the two
    // frames are over.
    Named("Hint").SetActive(false); // within the two frames
    RunFrames();
    EXPECT_EQ(hint.Children().size(), 1u);
    RunFrames(2);
    // Made beside the hint, then moved up one more level.
    ASSERT_EQ(hint.Children().size(), 2u);
    // The inner box keeps only the hint, which shows that the blocker was moved out and not
    // copied.
    EXPECT_EQ(inner.Children().size(), 1u);
    Named("Hint").SetActive(true);
    RunFrames(3);
    // Switching the hint on again brings a second blocker beside the first, hence three children;
    // switching it off then takes away just one.
    EXPECT_EQ(hint.Children().size(), 3u);
    Named("Hint").SetActive(false);
    RunFrames();
    EXPECT_EQ(hint.Children().size(), 2u);
}

} // namespace
} // namespace vallowyn
