/*
 * Checks where layouts put elements, by building small pieces of markup and comparing rounded
 * places with text. One test runs a table of single cases, while others change a standing scene
 * and ask again. Asking for a place takes earlier changes into account without a frame, but a new
 * window shape is given frames to settle. PlaceOf counts from the top left of Frame, whereas
 * screen bounds count from the bottom.
 */
#include "engine/canvas/Label.h"
#include "engine/canvas/LayoutGroup.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

class LayoutTest : public EngineTest {
protected:
    // "left top width height", counted from the top left of the object named Frame.
    std::string PlaceOf(std::string_view name) {
        // World bounds have y going up, so the distance from the top is the difference of the two
        // maxima. Rounding takes halves away from zero, as 167.5 to 168 in the last grid.
        const Rect frame = Named("Frame").Rect()->WorldBounds();
        const Rect area = Named(name).Rect()->WorldBounds();
        return fmt::format("{} {} {} {}", std::lround(area.Min.x - frame.Min.x), std::lround(frame.Max.y - area.Max.y),
                           std::lround(area.Width()), std::lround(area.Height()));
    }
};

TEST_F(LayoutTest, PlacesAnElementAsItsAttributesSay) {
    // In the first case, padding and margin leave 400 - 20 - 4 = 376 by 300 - 40 - 6 = 254. In a
    // row, fixed sizes and gaps go first and fill shares the rest: 400 - 80 - 20 = 300, or 1 to 3
    // by weight. Inactive and anchored elements take no place in it. Two grid columns with a gap
    // of 20 get 190 each, and a lone last cell of 150 is centred at 125.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Box padding="10 20"><Box name="X" margin="1 2 3 4"/></Box>)", "11 22 376 254"},
        {R"(<Box name="X" size="50% 100"/>)", "100 100 200 100"},
        {R"(<Box padding="30"><Box name="X" anchor="bottom-right" size="40" at="5 10"/></Box>)", "365 250 40 40"},
        {R"(<Box name="X" size="fill" aspect="2"/>)", "0 50 400 200"},
        {R"(<Box name="X" anchor="top-left" padding="5"><Box size="60 20"/><Box size="10 70"/></Box>)", "0 0 70 80"},

        {R"(<Row gap="10"><Box size="50"/><Box name="X" size="fill 20"/><Box size="30"/></Row>)", "60 140 300 20"},
        {R"(<Row><Box width="fill"/><Box name="X" size="fill" weight="3"/></Row>)", "100 0 300 300"},
        {R"(<Row><Box width="fill" maxWidth="50"/><Box name="X" size="fill"/></Row>)", "50 0 350 300"},
        {R"(<Row justify="spread" align="end"><Box size="50"/><Box name="X" size="20"/></Row>)", "380 280 20 20"},
        {R"(<Row><Box size="50" active="false"/><Box size="9" anchor="top"/><Box name="X" size="20"/></Row>)",
         "0 140 20 20"},
        {R"(<Row><Box size="150"/><Box name="X"><Box size="900 10"/></Box></Row>)", "150 145 250 10"},

        {R"(<Column gap="10" padding="20"><Box height="50"/><Box name="X" height="fill"/></Column>)", "20 80 360 200"},
        {R"(<Column justify="center"><Box name="X" size="100" alignSelf="end"/></Column>)", "300 100 100 100"},
        {R"(<Column name="X" height="auto" maxHeight="90"><Box height="60"/><Box height="60"/></Column>)",
         "0 105 400 90"},

        {R"(<Grid columns="2" gap="20"><Box aspect="2"/><Box/><Box name="X"/></Grid>)", "0 115 190 95"},
        {R"(<Grid cell="150 40" justify="center"><Box/><Box/><Box name="X"/></Grid>)", "125 40 150 40"},
        {R"(<Grid name="X" rows="2" cell="30" gap="5" size="auto"><Box/><Box/><Box/></Grid>)", "168 118 65 65"},
    };
    for (const auto& [elements, expected] : cases) {
        // Each case destroys its canvas before the next, because all of them reuse the names Frame
        // and X.
        GameObject& canvas = Show(fmt::format(R"(<Box name="Frame" size="400 300">{}</Box>)", elements));
        EXPECT_EQ(PlaceOf("X"), expected) << elements;
        canvas.Destroy();
    }
}

TEST_F(LayoutTest, FollowsChangesWithoutWaitingForAFrame) {
    Show(R"(<Column name="Frame" size="100 auto"><Box name="A" height="10"/><Box name="B" height="20"/>
            <Box name="C" height="30"/></Column>)");
    // C of 30 and A of 10 now stand above B, hence 40. Without A it is 30, and without C only B's
    // own 20 remain.
    Named("C").SetSiblingIndex(0);
    EXPECT_EQ(PlaceOf("B"), "0 40 100 20");
    Named("A").SetActive(false);
    EXPECT_EQ(PlaceOf("B"), "0 30 100 20");
    Named("C").Destroy();
    EXPECT_EQ(PlaceOf("Frame"), "0 0 100 20");

    // Anchors take B out of the column, which then holds nothing and has no height. B keeps its
    // 20, centred on that line and so starting 10 above it, and fills half of the 100 in width.
    Named("B").Rect()->SetAnchors({0, 0}, {0.5f, 0});
    Named("B").Rect()->SetWidth(Length::Fill());
    EXPECT_EQ(PlaceOf("B"), "0 -10 50 20");
}

TEST_F(LayoutTest, WrapsTextToTheWidthAndGrowsAroundIt) {
    Show(R"(<Column name="Frame" size="400 auto"><Label name="Text" text="Acorn"/></Column>)");
    // Measured before the text grows, as the unit for the wrapped height.
    const float oneLine = Named("Frame").Rect()->Size().y;
    Get<Label>("Text").SetText("An acorn becomes a sapling, and a sapling becomes an oak.");
    EXPECT_GT(Get<Label>("Text").Typeset().LineCount(), 2u);
    EXPECT_NEAR(Named("Frame").Rect()->Size().y, oneLine * float(Get<Label>("Text").Typeset().LineCount()), 1);

    Named("Frame").Rect()->SetWidth(Length::Content());
    EXPECT_EQ(Get<Label>("Text").Typeset().LineCount(), 1u);
}

TEST_F(LayoutTest, MovesAnElementWithoutLayingAnythingOut) {
    Show(R"(<Row name="Frame" size="400 100"><Box size="100"/><Box name="X" size="100"/></Row>)");
    const auto arrangements = TheScene().Layout().Arrangements();
    // The place in the row stays at 100, and moving 30 to the right and 5 up gives 130 and -5. The
    // frames run afterwards show that the row does not pull X back.
    Named("X").SetPosition(Named("X").Position() + glm::vec3(30, 5, 0));
    RunFrames();
    EXPECT_EQ(PlaceOf("X"), "130 -5 100 100");
    EXPECT_EQ(Named("X").Rect()->AnchoredPosition(), glm::vec2(30, 5));
    EXPECT_EQ(TheScene().Layout().Arrangements(), arrangements);
}

// A window wider than a phone lays the screens out in a phone's shape in its middle, and only a backdrop spreads to
// its edges; a narrower one is filled.
TEST_F(LayoutTest, FillsAWindowOfAnyShapeInAPhonesProportionsInsideItsSafeArea) {
    class Listener final : public Component {
    public:
        int Resizes = 0;
        void OnRectChanged() override { ++Resizes; }
    };
    Show(R"(<Box name="Frame"><Box name="X" with="SafeArea"/></Box>
            <Box name="Backdrop" with="ScreenWide" margin="0 50 0 70"/>)");
    // Added once the elements stand, so building them does not count. The window and its edges
    // both change before the frames run and must reach X as one resize.
    const Listener& listener = Named("X").AddComponent<Listener>();
    const auto onScreen = [&](std::string_view name) {
        const Rect area = ScreenBounds(Named(name)).value();
        return fmt::format("{} {} {} {}", std::lround(area.Min.x), std::lround(area.Min.y), std::lround(area.Max.x),
                           std::lround(area.Max.y));
    };

    // A square window measures 2436 units each way. The phone shape takes 1370 of the width and
    // leaves 533 on either side, and the edges take 100 and 36 off the height of X, leaving 2300.
    // Backdrop has the full width and keeps its margins of 50 and 70.
    TheEngine.GetScreen().Resize({1218, 1218});
    TheEngine.GetScreen().SetUnsafeEdges({.Top = 100, .Bottom = 36});
    RunFrames(2);
    EXPECT_EQ(PlaceOf("X"), "0 100 1370 2300");
    EXPECT_EQ(listener.Resizes, 1);
    EXPECT_EQ(onScreen("Frame"), "533 0 1903 2436");
    EXPECT_EQ(onScreen("Backdrop"), "0 70 2436 2386");

    // At a height of 2436 units this window is 1125 wide, less than 1370, so Frame fills it.
    TheEngine.GetScreen().Resize({450, 974});
    TheEngine.GetScreen().SetUnsafeEdges({});
    RunFrames(2);
    EXPECT_EQ(onScreen("Frame"), "0 0 1125 2436");
    EXPECT_EQ(onScreen("Backdrop"), "0 70 1125 2386");
}

// A page over the whole screen spreads its backdrop to the edges of a wide window, so that nothing of the scene under
// it shows beside the phone-shaped middle, nor takes a tap there.
TEST_F(LayoutTest, CoversAWideWindowWithAWholeScreenPage) {
    TheEngine.GetScreen().Resize({1920, 1080});
    for (const char* page : {R"(<Use template="Widgets/Page" title="Animals" close=""/>)",
                             R"(<Use template="Events/EventPage" title="Leaderboard" art="🏮" close=""/>)"}) {
        GameObject& shown = Build(page);
        RunFrames();
        // Both points lie 20 units from a side, outside the middle. The right one is reckoned from
        // the screen's size, because the width in units follows the shape of the window.
        for (const glm::vec2 beside : {glm::vec2(20, 1218), glm::vec2(TheEngine.GetScreen().Size().x - 20, 600)}) {
            const std::vector<GameObject*> hits = TheInput().RayCastUi(beside);
            EXPECT_TRUE(!hits.empty() && hits.front()->IsWithin(shown)) << page << " at " << beside.x;
        }
        shown.Destroy();
        RunFrames();
    }
}

} // namespace
} // namespace vallowyn
