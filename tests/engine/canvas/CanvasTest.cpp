/*
 * Checks what canvases draw and what a finger hits, by reading the quads of a finished frame and
 * casting rays at chosen points. Elements are built from markup, and frames have to run before a
 * change reaches the draw list. Drawing goes from back to front and hits from front to back. Drawn
 * positions count from the top of the screen, hit positions from the bottom.
 */
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/templates/SceneLoader.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CanvasTest : public EngineTest {
protected:
    std::span<const Quad> Quads() { return TheEngine.Frame().Quads(); }

    // The tests give each box a red of its own, which tells the order of drawing.
    std::vector<int> Reds() {
        RunFrames();
        std::vector<int> reds;
        for (const Quad& quad : Quads()) reds.push_back(quad.Colors[0].R);
        return reds;
    }

    std::vector<std::string> HitsAt(glm::vec2 position) {
        std::vector<std::string> names;
        for (const GameObject* object : TheInput().RayCastUi(position)) names.push_back(object->Name());
        return names;
    }

    // Corners 0 and 3 lie opposite each other, so halfway between them is the middle, even of a
    // turned quad.
    static glm::vec2 Middle(const Quad& quad) { return (quad.Corners[0] + quad.Corners[3]) / 2.0f; }
};

TEST_F(CanvasTest, DrawsAndHitsByCanvasOrderAndThenByHierarchy) {
    Show(R"(<Box name="A" fill="#010000" order="5"/>
            <Canvas name="B" fill="#020000"><Box name="C" fill="#030000" order="-1"/></Canvas>
            <Box name="D" fill="#040000"/>
            <Box name="E" fill="#050000" order="5"/>)");
    // C with its -1 lies even below its parent B. B and D share the default order and follow the
    // hierarchy, as A and E do at 5.
    EXPECT_THAT(Reds(), ElementsAre(3, 2, 4, 1, 5));
    EXPECT_THAT(HitsAt({9, 9}), ElementsAre("E", "A", "D", "B", "C"));

    Get<Canvas>("B").SetEnabled(false);
    Named("E").SetSiblingIndex(0);
    EXPECT_THAT(Reds(), ElementsAre(4, 5, 1));
    EXPECT_THAT(HitsAt({9, 9}), ElementsAre("A", "E", "D"));
}

TEST_F(CanvasTest, FadesByGroupAndBlocksEvenWhenInvisible) {
    Show(R"(<Box name="Outer" alpha="0.5"><Box name="Inner" alpha="0.5" order="1" fill="white"/></Box>)");
    // Nested alphas multiply: 0.5 times 0.5 of 255 is 63.75, which rounds to 64.
    EXPECT_EQ(Quads()[0].Colors[0].A, 64);

    Get<CanvasGroup>("Outer").SetAlpha(0);
    EXPECT_THAT(Reds(), IsEmpty());
    EXPECT_THAT(HitsAt({9, 9}), ElementsAre("Inner"));
    // Set on the outer group, this covers Inner too, although Inner has an alpha of its own.
    Get<CanvasGroup>("Outer").BlocksRaycasts = false;
    EXPECT_THAT(HitsAt({9, 9}), IsEmpty());
}

TEST_F(CanvasTest, CutsChildrenToAMask) {
    Show(R"(<Box anchor="bottom-left" size="200" clip="0">
              <Box name="Wide" size="900" fill="#010000"/><Box size="10" at="800 0" fill="#020000"/></Box>)");
    EXPECT_THAT(Reds(), ElementsAre(1));
    // The lower left square of 200, counted from the top: 2436 less 200 is 2236. The small box
    // lies wholly outside it and gives no quad.
    EXPECT_EQ(TheEngine.Frame().Batches()[0].Clip.Area, (Rect{{0, 2236}, {200, 2436}}));
    EXPECT_THAT(HitsAt({190, 190}), ElementsAre("Wide"));
    EXPECT_THAT(HitsAt({210, 190}), IsEmpty());
}

TEST_F(CanvasTest, HitsATurnedElementWhereItIsSeen) {
    Show(R"(<Box name="Plank" anchor="bottom-left" at="300 490" size="400 20" rotation="90" reach="5" fill="wood"/>
            <Label text="Words let a finger through"/><Box fill="wood" scale="0"/>)");
    // Turned about its middle at 500 500, the plank covers x from 490 to 510 and y from 300 to
    // 700. Its reach widens x to 485 to 515, so 514 690 hits. The second point would lie on the
    // plank only if it were not turned.
    EXPECT_THAT(HitsAt({514, 690}), ElementsAre("Plank"));
    EXPECT_THAT(HitsAt({690, 500}), IsEmpty());
}

TEST_F(CanvasTest, ShowsAWorldCanvasThroughTheCameraAndUnderTheScreen) {
    Build(R"(<Object><Canvas><Box fill="#010000" size="10" anchor="top"/></Canvas>
               <Canvas name="Near" world="true" size="100" scale="0.01" at="3 4 1" fill="#020000"/>
               <Canvas name="Far" world="true" size="100" scale="0.01" at="3 4 9" fill="#030000"/></Object>)");
    EXPECT_THAT(Reds(), ElementsAre(1));

    // Scales by 100, so 3 4 lands at 300 400 from the bottom, which is 300 2036 from the top. Each
    // world canvas comes out 100 wide (100 times 0.01 times 100), so 345 445 is just inside the
    // corner at 350 450.
    TheEngine.GetScreen().SetWorldProjection(glm::mat4(glm::mat3(100)));
    EXPECT_THAT(Reds(), ElementsAre(3, 2, 1));
    EXPECT_LT(glm::distance(Middle(Quads()[0]), glm::vec2(300, 2036)), 0.01f);
    EXPECT_THAT(HitsAt({345, 445}), ElementsAre("Near", "Far"));
}

TEST_F(CanvasTest, DrawsAgainExactlyWhenSomethingVisibleChanged) {
    Show(R"(<Image name="Icon" sprite="🌷" size="100"/><Label name="Text" text="Tulip"/>
            <Label name="Hidden" active="false"/>)");
    const std::function<void()> changes[] = {
        [&] { Named("Icon").SetLocalScale({2, 2, 1}); },
        [&] { Get<Image>("Icon").SetFillAmount(0.5f); },
        [&] { Get<Image>("Icon").SetColor(Color::Black()); },
        [&] { Named("Icon").Rect()->SetPadding({9, 9, 9, 9}); },
        [&] { Get<Label>("Text").SetText("Rose"); },
        [&] { Get<Label>("Text").SetColor(Color::White()); },
        [&] { TheEngine.GetScreen().Resize({450, 974}); },
        [&] { Get<Label>("Text").Destroy(); },
        [&] { Named("Icon").Destroy(); },
    };
    // The changes build on each other, so those that destroy an element come last. Before each
    // one, the inactive label gets a new text, which must not cause a redraw. The earlier frame is
    // copied because the engine's moves on, and change is a reference because its address gives
    // the index.
    for (const auto& change : changes) {
        const DrawList before = TheEngine.Frame();
        Get<Label>("Hidden").SetText(std::to_string(before.Revision()));
        RunFrames(2);
        EXPECT_EQ(TheEngine.Frame().Revision(), before.Revision());
        change();
        RunFrames();
        EXPECT_FALSE(TheEngine.Frame() == before) << "change " << &change - changes;
    }
}

TEST_F(CanvasTest, TypesATextOutOnceAndCanSkip) {
    Show(R"(<Label name="Story" with="Typewriter" secondsPerCharacter="0.1" text="&lt;b&gt;Hello&lt;/b&gt;"/>)");
    Typewriter& typewriter = Get<Typewriter>("Story");
    int timesShown = 0;
    typewriter.TextShown.Subscribe(Owner, [&] { ++timesShown; });

    // At 0.1 seconds a letter, two are out after 0.22. The tags count for nothing, so Hello ends
    // at five quads, and Skip then finds the text complete and must not report it again.
    RunSeconds(0.22);
    EXPECT_EQ(Quads().size(), 2u);
    RunSeconds(1);
    typewriter.Skip();
    EXPECT_EQ(Quads().size(), 5u);
    EXPECT_EQ(timesShown, 1);

    Get<Label>("Story").SetText("Farewell");
    RunFrames();
    EXPECT_THAT(Quads(), IsEmpty());
    typewriter.Skip();
    RunFrames();
    EXPECT_EQ(Quads().size(), 8u);
    EXPECT_EQ(timesShown, 2);
}

TEST_F(CanvasTest, TheNextSceneLetsGoOfTheTexturesThatOnlyTheOldOneShowed) {
    Templates().Define("Scenes/Title", R"(<Canvas><Image sprite="UI/Key_Art/Title" size="fill"/></Canvas>)");
    Templates().Define("Scenes/Island", R"(<Canvas><Box size="10" fill="white"/></Canvas>)");
    TheEngine.GetSceneLoader().Load("Title");
    RunFrames(2);
    ASSERT_EQ(TheEngine.Frame().Batches().size(), 1u);
    // Held weakly, so that the test does not keep the page alive itself. The assertion after it
    // proves that there was a page to let go of.
    const std::weak_ptr<AtlasPage> keyArt = TheEngine.Frame().Batches()[0].Page;
    ASSERT_FALSE(keyArt.expired());

    TheEngine.GetSceneLoader().Load("Island");
    RunFrames(3);
    EXPECT_TRUE(keyArt.expired());
}

} // namespace
} // namespace vallowyn
