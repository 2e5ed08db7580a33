/*
 * Drives objects, sprites, materials, animators and motion from one view model and reads the
 * result from the scene. A test binds markup to the model, writes properties or publishes a broker
 * event, lets frames or seconds pass where the effect needs them, and then checks. Several
 * visibility tests share a parent with three boxes and compare the names of its active children as
 * one string: AC means that A and C show and B does not.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/island/LevelUpFinishingVisualEvent.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/SettingsEvents.h"
#include "engine/motion/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "support/AudibleUiTest.h"

namespace vallowyn {
namespace {

struct Dials final : ViewModelBase {
    static void Describe(Fields<Dials>& fields) {
        fields.Property("Flag", &Dials::Flag)
            .Property("Text", &Dials::Text)
            .Property("Count", &Dials::Count)
            .Property("Fraction", &Dials::Fraction)
            .Property("Pair", &Dials::Pair)
            .Property("Focus", &Dials::Focus)
            .Property("Point", &Dials::Point)
            .Trigger("Fire", &Dials::Fire)
            .Command("Finish", &Dials::Finish);
    }
    // Counts its runs, so a test can tell a single end of a clip from repeated ones.
    void Finish() { ++Finished; }

    BoolProperty Flag;
    StringProperty Text;
    IntProperty Count;
    FloatProperty Fraction;
    TupleProperty<int, int> Pair;
    ViewProperty<FocusTarget> Focus;
    ViewProperty<glm::vec3> Point;
    Trigger Fire;
    int Finished = 0;
};

class SceneBindings : public AudibleUiTest {
protected:
    void Bind(const std::string& elements) { ShowBound(Model, elements); }

    // The names of an object's active children, run together.
    std::string Shown(std::string_view parent = "All") {
        std::string names;
        for (const GameObject* child : Named(parent).Children())
            if (child->IsActive()) names += child->Name();
        return names;
    }

    // The bindings are placed inside All, so a target or container of self means the parent of the
    // three boxes.
    void BindThree(const std::string& bindings) {
        Bind(R"(<Box name="All"><Box name="A"/><Box name="B"/><Box name="C"/>)" + bindings + "</Box>");
    }

    std::shared_ptr<Dials> Model = MakeViewModel<Dials>();
};

TEST_F(SceneBindings, AnObjectThatHidesItselfComesBack) {
    Bind(R"(<Box name="All"><Box name="A" bindActive="Flag"/><Box name="B" bindActive="!Flag"/></Box>)");
    EXPECT_EQ(Shown(), "B");
    // A has been inactive since it was bound, so it must go on following the flag while hidden, or
    // it could not return.
    Model->Flag.Set(true);
    EXPECT_EQ(Shown(), "A");
}

TEST_F(SceneBindings, ObjectsFollowATextAFocusAndAnExactStatus) {
    BindThree(R"(<SetActiveSceneObjectStringEmptyBinding path="Text" target="A"/>
                 <ActiveTreeStatusBinding path="Text" enableTargetOnFocus="Planted" target="B"/>
                 <ActiveFocusBinding path="Focus" enableTargetOnFocus="MergeLayer" target="C" inverted="true"/>)");
    EXPECT_FALSE(Named("A").IsActive());
    // The text is not empty, which shows A, but its small first letter does not match the status
    // that B waits for. C shows as long as the focus is elsewhere.
    Model->Text.Set("planted");
    EXPECT_EQ(Shown(), "AC");
    Model->Text.Set("Planted");
    Model->Focus.Set(FocusTarget::MergeLayer);
    EXPECT_EQ(Shown(), "AB");
}

TEST_F(SceneBindings, AnIndexSkipsItsFirstValueAndMayLieOutsideTheList) {
    BindThree(R"(<SetActiveSceneObjectIndexBinding path="Count" sceneObjects="A, B"/>
                 <SetActiveSceneObjectIndexBinding path="Count" sceneObjects="C" targetMethod="DisableIndexEnableRest"/>)");
    // Count is already 0 at binding, and that first value changes nothing.
    EXPECT_EQ(Shown(), "ABC");
    // Index 1 picks B from the first list and lies outside the second, so C stays. Index 0 picks A
    // and hides C. Index 5 is outside both, which leaves C alone.
    for (const auto& [index, shown] : {std::pair(1, "BC"), {0, "A"}, {5, "C"}}) {
        Model->Count.Set(index);
        EXPECT_EQ(Shown(), shown) << index;
    }
}

TEST_F(SceneBindings, ACountShowsSoManyChildren) {
    BindThree(R"(<AdditiveChildrenActiveSceneObjectBinding path="Count" target="self"/>)");
    // A negative count shows none of the children, and one above their number shows all three.
    for (const auto& [count, shown] : {std::pair(2, "AB"), {-1, ""}, {9, "ABC"}}) {
        Model->Count.Set(count);
        EXPECT_EQ(Shown(), shown) << count;
    }
}

TEST_F(SceneBindings, AFlagEnablesTheVeryComponentsThatAreNamed) {
    Bind(R"(<Image name="Icon" alpha="1" order="3">
              <EnableScriptBinding path="Flag" target="Icon.CanvasGroup"/>
              <SetImageEnabledBinding path="Flag" target="self" inverted="true"/>
              <SetActiveCanvasBinding path="Flag" target="self"/>
            </Image>)");
    for (const bool flag : {false, true}) {
        Model->Flag.Set(flag);
        // Three components sit on the same object, and each binding must switch its own one and
        // leave the others.
        EXPECT_EQ(Get<CanvasGroup>("Icon").IsEnabled(), flag);
        EXPECT_EQ(Get<Canvas>("Icon").IsEnabled(), flag);
        EXPECT_NE(Get<Image>("Icon").IsEnabled(), flag);
    }
}

TEST_F(SceneBindings, ThePerformanceModeAndAForcedStateNeedNoPath) {
    BindThree(R"(<SetActiveSceneObjectPerformanceModeBinding target="A"/><ForceSetActive target="B" active="false"/>)");
    MessageBroker::Default().Publish(PerformanceModeUpdateEvent{2});
    // Mode 2 hides A, and mode 1 brings it back below. B was forced off and follows neither event.
    EXPECT_EQ(Shown(), "C");
    MessageBroker::Default().Publish(PerformanceModeUpdateEvent{1});
    EXPECT_EQ(Shown(), "AC");
}

TEST_F(SceneBindings, APathReplacesAnObjectOrOnlyRemovesIt) {
    Templates().Define("Oak", "<Box/>");
    BindThree(R"(<SceneObjectReplaceBinding path="Text" target="A" container="self"/>)");
    Model->Text.Set("Oak");
    // The new object is added as the last child, so it does not take A's place in the order.
    EXPECT_EQ(Shown(), "BCOak(Clone)");
    // No template is found by this path, so the earlier clone goes and nothing replaces it.
    Model->Text.Set("../Oak");
    EXPECT_EQ(Shown(), "BC");
}

TEST_F(SceneBindings, ABarAndATravellingSpriteChangeTheirLookWhileFull) {
    Bind(R"(<Image name="Bar" sprite="flat-leaf">
              <ProgressBarPercentageBinding path="Fraction" fullProgressBarSprite="flat-gold"/>
            </Image>
            <Image name="Plain" sprite="flat-leaf"><ProgressBarPercentageBinding path="Fraction"/></Image>
            <Sprite name="Snail">
              <RendererPositionBinding path="Fraction" target="self" targetAxis="Y" endingPoint="10" offset="1 2 3"
                                       startingSprite="🐌" completedSprite="🏁"/>
            </Sprite>)");
    const SpriteRenderer& snail = Get<SpriteRenderer>("Snail");
    // Another binding may have changed the picture of a bar that has no full one.
    Get<Image>("Plain").SetSprite(TheEngine.GetContent().GetPicture("🌷"));
    // Above 1 still counts as full for the pictures, but the travel is not clamped.
    Model->Fraction.Set(1.5f);
    EXPECT_EQ(SpriteOf("Bar"), "flat-gold");
    EXPECT_EQ(SpriteOf("Plain"), "🌷");
    EXPECT_EQ(snail.GetSprite().Name, "🏁");
    // Y is 1.5 times the ending point of 10. The offset supplies X and Z, while its 2 does not
    // count on the axis of travel.
    EXPECT_EQ(snail.Object().LocalPosition(), glm::vec3(1, 15, 3));

    // Falling below full must bring the first pictures back.
    Model->Fraction.Set(0.25f);
    EXPECT_EQ(SpriteOf("Bar"), "flat-leaf");
    EXPECT_EQ(Get<Image>("Bar").FillAmount(), 0.25f);
    EXPECT_EQ(snail.GetSprite().Name, "🐌");
}

TEST_F(SceneBindings, MaterialNumbersGoToAPrivateCopy) {
    Bind(R"(<Sprite name="Ring">
              <CircularBarShaderBinding path="Fraction" materialPropertyName="_Fill"/>
              <ShaderBoolPropertyBinding path="Flag" target="self" valueName="_Wind" inverted="true"/>
            </Sprite>)");
    const auto shared = std::make_shared<Material>();
    Get<SpriteRenderer>("Ring").SetMaterials({shared});
    Model->Fraction.Set(0.5f);
    Model->Flag.Set(false);

    const Material& own = *Get<SpriteRenderer>("Ring").SharedMaterials().front();
    EXPECT_EQ(own.GetFloat("_Fill"), 0.5f);
    // The flag is false and the binding inverted, so the shader receives 1.
    EXPECT_EQ(own.GetFloat("_Wind"), 1);
    // The shared material must stay as it was, since other renderers may use it too.
    EXPECT_FALSE(shared->HasProperty("_Fill"));
}

TEST_F(SceneBindings, IndicatorsAreRebuiltOnlyForAnotherCount) {
    Bind(R"(<Row name="Dots"><HorizontalPageIndicatorBinding path="Pair" size="20"
                               selectedPageIndicatorSprite="flat-leaf" unselectedPageIndicatorSprite="flat-stone"/></Row>
            <Row name="Marks"><ProgressBarMilestoneSpriteIndicatorsBinding path="Pair" milestoneIndicatorSprite="⭐"/></Row>)");
    Model->Pair.Set({0, 3});
    // The handle turns false if its object is destroyed, so it shows whether the dots were kept or
    // rebuilt.
    const Handle<GameObject> firstDot = Named("Page1");
    Model->Pair.Set({2, 3});
    EXPECT_TRUE(firstDot);
    EXPECT_EQ(SpriteOf("Page1"), "flat-stone");
    // The selected index starts at 0 and the names at 1, so index 2 is Page3.
    EXPECT_EQ(SpriteOf("Page3"), "flat-leaf");
    EXPECT_FALSE(Get<Image>("Milestone2").IsEnabled());
    EXPECT_TRUE(Get<Image>("Milestone3").IsEnabled());

    // The count drops from 3 to 2 and forces a rebuild. Index 7 lies beyond the dots and must do
    // no harm.
    Model->Pair.Set({7, 2});
    EXPECT_EQ(Shown("Dots"), "Page1Page2");
    EXPECT_EQ(Shown("Marks"), "Milestone1BufferMilestone2");
}

TEST_F(SceneBindings, ASlowFadeOutNeverHidesWhatHasSinceFadedIn) {
    Bind(R"(<Box name="Panel" alpha="1"/>
            <CanvasGroupFadeTransitionBinding path="Flag" target="Panel" fadeInDuration="0.1" fadeOutDuration="1"
                                              disableObject="true"/>)");
    // The flag is false from the start, so the panel fades out and is then switched off.
    RunSeconds(1);
    EXPECT_FALSE(Named("Panel").IsActive());

    // The fade out begins 0.2 seconds in and would end at 1.2. The panel is shown again at 0.4,
    // and the check comes at 1.6, after the old fade would have hidden it.
    for (const bool flag : {true, false, true}) {
        Model->Flag.Set(flag);
        RunSeconds(0.2);
    }
    RunSeconds(1);
    EXPECT_TRUE(Named("Panel").IsActive());
    EXPECT_EQ(Get<CanvasGroup>("Panel").Alpha(), 1);
}

TEST_F(SceneBindings, AFlashRestartsAtEachTriggerAndAThrobStopsInPlace) {
    Bind(R"(<Box name="Glow" alpha="0">
              <CanvasFadeEffectBinding path="Fire" canvasGroup="self" fadeInDuration="0.2" durationBetween="0.2"
                                       fadeOutDuration="0.3"/>
              <ClaimableEffectBinding path="Flag"/>
            </Box>)");
    Model->Flag.Set(true);
    Model->Fire.Set();
    // One flash lasts 0.2 + 0.2 + 0.3 = 0.7 seconds, so the second trigger comes during the fade
    // out.
    RunSeconds(0.5);
    Model->Fire.Set();
    RunSeconds(0.3);
    // The second flash is 0.3 seconds old and in its full stretch. Without a restart the first
    // would have ended by now at alpha 0.
    EXPECT_EQ(Get<CanvasGroup>("Glow").Alpha(), 1);

    RunSeconds(2.5);
    Model->Flag.Set(false);
    RunSeconds(1);
    EXPECT_EQ(Get<CanvasGroup>("Glow").Alpha(), 0);
    // A second after the flag went off the scale is still above 1: the throb stays where it was
    // and does not return to rest.
    EXPECT_NEAR(Named("Glow").LocalScale().y, 1.35, 0.01);
}

TEST_F(SceneBindings, ElementsAreShiftedLiftedAndPlaced) {
    Bind(R"(<Box size="500">
              <Box name="Tab" at="5 5"><RectTransformDistortionBinding path="Flag" magnitude="20" vertical="true"/></Box>
              <Box name="Marker" size="100" anchor="bottom"><VerticalOffsetBinding path="Fraction"/></Box>
              <Box name="Bubble" size="100" anchor="bottom"><VerticalOffsetBinding path="Fraction" floor="200"/></Box>
              <Object name="Pin"><EntityPositionBinding path="Point"/></Object>
            </Box>)");
    Model->Flag.Set(true);
    Model->Point.Set({1, 2, 3});
    Model->Fraction.Set(0.9f);
    Model->Fraction.Set(0.25f);
    // Nothing moves before the first frame, although two values were set, and after it the last
    // one counts.
    EXPECT_EQ(Named("Marker").Rect()->AnchoredPosition().y, 0);
    RunFrames();
    // The box of 500 leaves a marker of 100 a way of 400, and a quarter of that is 100.
    EXPECT_EQ(Named("Marker").Rect()->AnchoredPosition().y, 100);
    EXPECT_EQ(Named("Bubble").Rect()->AnchoredPosition().y, 250) << "a quarter of the 200 left above its floor";
    Model->Fraction.Set(0);
    EXPECT_EQ(Named("Bubble").Rect()->AnchoredPosition().y, 200) << "the lowest place stands on the floor";
    // The magnitude of 20 is added to the y of 5, and below the first place is restored.
    EXPECT_EQ(Named("Tab").Rect()->AnchoredPosition(), glm::vec2(5, 25));
    EXPECT_EQ(Named("Pin").Position(), glm::vec3(1, 2, 3));

    Model->Flag.Set(false);
    RunFrames();
    EXPECT_EQ(Named("Tab").Rect()->AnchoredPosition(), glm::vec2(5, 5));
}

TEST_F(SceneBindings, ATriggerPlaysAClipWhoseEndRunsACommand) {
    Bind(
        R"(<Box><Clip seconds="0.5"/><PlayAnimationOnTriggerBinding path="Fire" animationCompletePath="Finish"/></Box>)");
    // Longer than the clip, to show that it neither plays nor reports an end before the trigger.
    RunSeconds(1);
    Model->Fire.Set();
    RunSeconds(0.4);
    EXPECT_EQ(Model->Finished, 0);
    // Time enough for several runs of the half-second clip, so a count of 1 also shows that it
    // does not repeat.
    RunSeconds(2);
    EXPECT_EQ(Model->Finished, 1);
}

TEST_F(SceneBindings, TextsEventsAndALevelUpSetAnAnimatorsTriggers) {
    Bind(R"(<Box name="Tree" with="Button" onClick="Invoke">
              <Animator><State name="Idle"/><State name="Grow"/><State name="Shake"/><State name="Bloom"/></Animator>
              <SetAnimatorTriggerBinding path="Text"/>
              <AnimationTriggerInvoker animator="self" triggerId="Shake"/>
              <TagEventAnimationListener animator="self" triggerName="Bloom" delayMs="500" audioEventName="Swipe"/>
            </Box>)");
    const Animator& tree = Get<Animator>("Tree");
    // The listener waits 500 milliseconds, so Grow and Shake can be checked before Bloom takes
    // over.
    MessageBroker::Default().Publish(LevelUpFinishingVisualEvent{});
    Model->Text.Set("Grow");
    RunFrames();
    EXPECT_TRUE(tree.IsIn("Grow"));
    // The click is wired to Invoke, which sets the trigger named on the invoker.
    Tap("Tree");
    EXPECT_TRUE(tree.IsIn("Shake"));
    RunSeconds(0.5);
    EXPECT_TRUE(tree.IsIn("Bloom"));
    EXPECT_TRUE(Heard("Swipe"));
}

TEST_F(SceneBindings, APatternDriftsByOneTileAndStartsOver) {
    GameObject& pattern = Build(R"(<Sprite sprite="UI/Shell/Leaves" at="1 1 0">
        <ScrollTiledImageEffect tiledPatternTarget="self" tiledImage="self" speed="0.5"/></Sprite>)");
    // After the first step the pattern is still at (1, 1, 0), after the second at (3, -1, 0), and
    // the third brings it back to its start. It moves right and down by the same amount and keeps
    // its z.
    for (const float drift : {0.f, 2.f, 0.f}) {
        Loop().Step(1);
        EXPECT_EQ(pattern.LocalPosition(), glm::vec3(1 + drift, 1 - drift, 0));
    }
}

} // namespace
} // namespace vallowyn
