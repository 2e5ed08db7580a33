/*
 * Checks how presses, drags, drops, keys and the wheel find their way to the components of a
 * scene. Small listener components write what they hear into one list, and a test acts, takes the
 * list and compares it, so the order of the calls is checked along with the calls themselves.
 * Gestures are checked through the fingers that the input last announced, and collider shapes
 * through casts of their own. The list must be taken after each step, or its lines turn up in the
 * next comparison.
 */
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The listeners are made from templates and know nothing of the test, so both sides reach the list
// through the process.
std::vector<std::string>& Heard() {
    return Process::Get<std::vector<std::string>>();
}

std::vector<std::string> TakeHeard() {
    // Leaves an empty list behind, so that the next call returns just what was heard since this
    // one.
    return std::exchange(Heard(), {});
}

void Hear(const Component& listener, const char* what) {
    Heard().push_back(listener.Object().Name() + " " + what);
}

struct Presses final : Component, IPressHandler {
    void OnPointerDown(const PointerEvent&) override { Hear(*this, "down"); }
    // The two texts tell a release that ends a press from one where the pointer had become a drag.
    void OnPointerUp(const PointerEvent& event) override { Hear(*this, event.IsDragging ? "up, dragging" : "up"); }
    void OnPointerClick(const PointerEvent&) override { Hear(*this, "click"); }
    void OnPointerExit(const PointerEvent&) override { Hear(*this, "exit"); }
};

struct Drags final : Component, IDragHandler {
    void OnBeginDrag(const PointerEvent&) override { Hear(*this, "begin"); }
    void OnEndDrag(const PointerEvent&) override { Hear(*this, "end"); }
};

// Like a board, it switches off the source of what it takes.
struct Drops final : Component, IDropHandler {
    void OnDrop(const PointerEvent& event) override {
        Hear(*this, "drop");
        // The drag's source is switched off before its drag has ended. The tests still expect "A
        // end" after "drop", so the end must reach a component that was disabled in between. What
        // is dropped must have Drags, as the result is used unchecked.
        event.Dragged->GetComponent<Drags>()->SetEnabled(false);
    }
};

class InputTest : public EngineTest {
protected:
    InputTest() {
        // The names must be known before any template that uses them in "with" is built.
        Templates().Components().Add<Presses>("Presses");
        Templates().Components().Add<Drags>("Drags");
        Templates().Components().Add<Drops>("Drops");
        // The fingers are copied at each announcement, so a test can still look at them after they
        // were lifted.
        TheInput().Gesture.Subscribe(Owner, [this](const std::vector<Finger>& fingers) { Fingers = fingers; });
    }

    // A can be dragged and also takes drops. B takes drops but is covered by Art, which listens to
    // nothing, so a drop on Art has to climb to B.
    void ShowCells() {
        Show(R"(<Row><Box name="A" with="Presses, Drags, Drops" size="300"/>
                     <Box name="B" with="Drops" size="300"><Box name="Art" fill="leaf"/></Box></Row>)");
    }

    std::vector<Finger> Fingers;
};

TEST_F(InputTest, ClicksOnlyWhenReleasedOverWhatWasPressed) {
    Show(R"(<Box name="A" with="Presses" size="300"><Box fill="leaf" size="50"/></Box>)");
    // The press lands on the inner box, which has no listener, and goes to A. From the centre, 100
    // is still inside A's half width of 150, and without Drags the movement does not turn into a
    // drag.
    Drag(CenterOf("A"), CenterOf("A") + glm::vec2(100, 0));
    EXPECT_THAT(TakeHeard(), ElementsAre("A down", "A up", "A click"));
    // Leaving A is heard before the release, and the click is left out.
    Drag(CenterOf("A"), {0, 0});
    EXPECT_THAT(TakeHeard(), ElementsAre("A down", "A exit", "A up"));
    Get<Presses>("A").SetEnabled(false);
    Tap("A");
    EXPECT_THAT(TakeHeard(), IsEmpty());
}

TEST_F(InputTest, DropsOnTheNearestAncestorThatAcceptsAndThenEndsTheDrag) {
    ShowCells();
    Drag(CenterOf("A"), CenterOf("Art"));
    EXPECT_THAT(TakeHeard(), ElementsAre("A down", "A begin", "A exit", "A up, dragging", "B drop", "A end"));
}

TEST_F(InputTest, TakesADragBackToItsSourceForADropAndNotAClick) {
    ShowCells();
    // The finger passes the limit for a drag and comes down again inside A, so A takes its own
    // drop and the click is left out.
    Drag(CenterOf("A"), CenterOf("A") + glm::vec2(60, 0));
    EXPECT_THAT(TakeHeard(), ElementsAre("A down", "A begin", "A up, dragging", "A drop", "A end"));
}

// A hand that taps wobbles by a few of the display's points, in a small window as in a large one, and a finger that
// means to drag has gone further than that at once. A dense display has more pixels to each point.
TEST_F(InputTest, TellsATapFromADragByTheDisplaysPoints) {
    Show(R"(<Box name="A" with="Presses, Drags" size="300"/>)");
    struct Case {
        glm::ivec2 Window;
        float PixelsPerPoint;
        float Pixels;
        bool IsDrag;
    };
    // The limit lies between 9 and 12 points. At 2 pixels to the point, 18 pixels are 9 points and
    // still a tap, while 24 are 12 and a drag.
    for (const Case& move :
         {Case{{320, 568}, 1, 9, false}, Case{{320, 568}, 1, 20, true}, Case{{450, 974}, 1, 9, false},
          Case{{1920, 1080}, 1, 9, false}, Case{{2560, 1080}, 1, 20, true}, Case{{2560, 1080}, 2, 18, false},
          Case{{2560, 1080}, 2, 24, true}}) {
        // The centre has to be asked for after the resize and a few frames, since it depends on
        // the layout in the new window.
        TheEngine.GetScreen().Resize(move.Window);
        TheInput().SetPixelsPerPoint(move.PixelsPerPoint);
        RunFrames();
        const glm::vec2 from = CenterOf("A");
        // The direction (0.6, 0.8) has length 1, so the finger moves exactly the case's number of
        // pixels, turned into the screen's units by the division.
        Drag(from, from + glm::vec2(0.6f, 0.8f) * move.Pixels / TheEngine.GetScreen().PixelsPerUnit(), 2);
        const std::vector<std::string> heard = TakeHeard();
        // The press is heard first, so a drag shows as the second line. The size is checked before
        // that line is read.
        EXPECT_EQ(heard.size() > 1 && heard[1] == "A begin", move.IsDrag)
            << move.Pixels << " pixels in a window of " << move.Window.x << " by " << move.Window.y;
    }
}

// Escape presses the newest close button that a finger could reach, and nothing while a text field has the keyboard.
TEST_F(InputTest, LetsAKeyTapTheNewestShortcutThatIsInReach) {
    Show(R"(<Box><Box name="Under" with="Presses, KeyShortcut" size="200"/>
                 <Box name="Other" with="Presses, KeyShortcut" KeyShortcut.key="Enter" anchor="top" size="200"/>
                 <Box name="Hidden" with="Presses, KeyShortcut" active="false"/>
                 <Box name="Over" with="Presses, KeyShortcut" size="200" anchor="bottom"/>
                 <Box name="Field" with="TextField" size="200" anchor="left"/></Box>)");
    // Over comes last among the active boxes that wait for Escape and hears a whole tap. Hidden is
    // inactive, and Other waits for Enter.
    TheInput().PressKey(InputKey::Escape);
    RunFrames();
    EXPECT_THAT(TakeHeard(), ElementsAre("Over down", "Over up", "Over click"));

    Named("Over").SetActive(false);
    TheInput().PressKey(InputKey::Escape);
    RunFrames();
    EXPECT_THAT(TakeHeard(), ElementsAre("Under down", "Under up", "Under click"));

    // A cover over the middle keeps it out of reach.
    Build(R"(<Box name="Cover" fill="leaf" size="300"/>)", Named("Under").Parent());
    RunFrames();
    TheInput().PressKey(InputKey::Escape);
    RunFrames();
    EXPECT_THAT(TakeHeard(), IsEmpty());

    // With the focus in the field, Enter belongs to the field and Other hears nothing. Once the
    // focus is given up, the same key taps Other.
    Tap("Field");
    TheInput().PressKey(InputKey::Enter);
    RunFrames();
    EXPECT_THAT(TakeHeard(), IsEmpty());
    TheInput().SetFocus(nullptr);
    TheInput().PressKey(InputKey::Enter);
    RunFrames();
    EXPECT_THAT(TakeHeard(), ElementsAre("Other down", "Other up", "Other click"));
}

TEST_F(InputTest, LetsGoOfAButtonWhenTheListAroundItIsDragged) {
    Show(R"(<Box name="List" with="Drags"><Box name="A" with="Presses" size="600"/></Box>)");
    // The finger stays on A, which is 600 high, yet A gets no click: the drag belongs to the list,
    // and A is let go before the list begins it.
    Drag(CenterOf("A"), CenterOf("A") + glm::vec2(0, 100));
    EXPECT_THAT(TakeHeard(), ElementsAre("A down", "A up, dragging", "List begin", "List end"));
}

TEST_F(InputTest, EndsADragWithoutADropWhenCancelledAndSurvivesItsSource) {
    ShowCells();
    PressAt(CenterOf("A"));
    MoveTo(CenterOf("B"));
    // Drops the lines of the press and the start of the drag, so that the check sees what
    // cancelling brings. The release over B comes too late to count as a drop.
    TakeHeard();
    TheInput().CancelPointers();
    ReleaseAt(CenterOf("B"));
    EXPECT_THAT(TakeHeard(), ElementsAre("A up, dragging", "A end"));

    PressAt(CenterOf("A"));
    // The source goes away in the middle of the press. After "down" there is nobody left to tell,
    // and the later move and release must not reach for it.
    Named("A").Destroy();
    MoveTo(CenterOf("B"));
    ReleaseAt(CenterOf("B"));
    EXPECT_THAT(TakeHeard(), ElementsAre("A down"));
}

TEST_F(InputTest, ReachesTheNearestColliderWhereNoElementIsInTheWay) {
    Build(R"(<Object><Object name="Far" with="Presses, BoxCollider" at="5 5 9" scale="8"/>
               <Object name="Near" with="Presses" at="5 5 2"><Object with="SphereCollider"/></Object>
               <Canvas><Box fill="cream" anchor="bottom" size="fill 300"/></Canvas></Object>)");
    // The projection multiplies by 100, so a solid at 5 5 is met at 500, 500. A smaller z is
    // nearer, which puts Near at 2 before Far at 9.
    TheEngine.GetScreen().SetWorldProjection(glm::mat4(glm::mat3(100)));

    TapAt({500, 500});
    EXPECT_THAT(TakeHeard(), ElementsAre("Near down", "Near up", "Near click"));
    // Far is 8 wide and reaches from 100 to 900, so the finger never leaves it. Moving 100 over it
    // still costs the click.
    Drag({700, 500}, {800, 500});
    EXPECT_THAT(TakeHeard(), ElementsAre("Far down", "Far up"));
    EXPECT_FALSE(Fingers[0].IsOverUi);
    // This point is on the canvas's box, 300 high at the bottom, which keeps the tap from Far
    // behind it.
    TapAt({500, 200});
    EXPECT_THAT(TakeHeard(), IsEmpty());
    EXPECT_TRUE(Fingers[0].IsOverUi);
}

// A place's volume encloses the button that floats over it, and a wall in front of it hides both.
TEST_F(InputTest, PressesTheInnermostSolidWithinTheNearestOne) {
    Build(R"(<Object>
               <Object name="Place" with="Presses, CapsuleCollider" at="5 5 6" CapsuleCollider.radius="3"
                       CapsuleCollider.height="6">
                 <Object name="Hit"><SphereCollider radius="2.5"/></Object>
                 <Object name="Bubble" with="Presses" at="0 0 1"><Object><BoxCollider size="1 1 0.2"/></Object></Object>
               </Object>
               <Object name="Wall" with="Presses, SphereCollider" at="3 5 1" SphereCollider.radius="0.5"/></Object>)");
    TheEngine.GetScreen().SetWorldProjection(glm::mat4(glm::mat3(100)));

    // Place is met first, at 6 - 3 = 3 in depth. Bubble lies inside it at 6 + 1 = 7 and is the
    // innermost there, so it gets the tap.
    TapAt({500, 500});
    EXPECT_THAT(TakeHeard(), ElementsAre("Bubble down", "Bubble up", "Bubble click"));
    // Two to the side of the middle, Bubble is missed but Hit, with its radius of 2.5, is not. Hit
    // has no listener, so its parent Place hears the tap.
    TapAt({700, 500});
    EXPECT_THAT(TakeHeard(), ElementsAre("Place down", "Place up", "Place click"));
    // Place lies under this point too, but the wall ends at 1.5 in depth, before Place begins, and
    // does not enclose it.
    TapAt({300, 500});
    EXPECT_THAT(TakeHeard(), ElementsAre("Wall down", "Wall up", "Wall click"));
}

TEST_F(InputTest, MeasuresCastsAgainstEachShape) {
    struct Case {
        const char* Solid;
        glm::vec2 Aim; // the x and z from which the cast goes down, starting at a height of 10
        float Radius;
        float Distance; // below 0 for a miss
    };
    // In the third case the ball's centre is 0.6 beyond the box's edge, so it stops sqrt(1 - 0.36)
    // = 0.8 above the top at 2, after 10 - 2.8 = 7.2. At the corner 0.8 both ways is 1.13 away,
    // more than the radius of 1, and misses. For the upright capsule the radii add to 5: sqrt(25 -
    // 9) = 4 above the cap's centre at 2 gives 10 - 6 = 4.
    const Case cases[] = {
        {R"(<BoxCollider size="2 4 2"/>)", {0.9f, 0}, 0, 8},
        {R"(<BoxCollider size="2 4 2"/>)", {1.1f, 0}, 0, -1},
        {R"(<BoxCollider size="2 4 2"/>)", {1.6f, 0}, 1, 7.2f},
        {R"(<BoxCollider size="2 4 2"/>)", {1.8f, 1.8f}, 1, -1},
        {R"(<Object rotation="90" scale="3 1 1"><BoxCollider center="1 0 0"/></Object>)", {0, 0}, 0, 5.5f},
        {R"(<Object scale="2"><SphereCollider radius="2.5"/></Object>)", {3, 0}, 0, 6},
        {R"(<SphereCollider center="0 20 0"/>)", {0, 0}, 0, -1},
        {R"(<SphereCollider center="0 10 0"/>)", {0, 0}, 0, 0},
        {R"(<CapsuleCollider radius="1" height="6"/>)", {3, 0}, 4, 4},
        {R"(<Object rotation="90"><CapsuleCollider radius="1" height="6"/></Object>)", {1.5f, 0.6f}, 0, 9.2f},
        {R"(<BoxCollider enabled="false"/>)", {0, 0}, 0, -1},
    };
    for (const Case& test : cases) {
        GameObject& solid = Build(fmt::format("<Object>{}</Object>", test.Solid));
        const auto hits = TheEngine.GetColliders().SphereCast({{test.Aim.x, 10, test.Aim.y}, {0, -1, 0}}, test.Radius);
        EXPECT_NEAR(hits.empty() ? -1 : hits[0].Distance, test.Distance, 1e-3f) << test.Solid;
        // Removed before the next case, so that each cast meets its own solid alone.
        solid.Destroy();
    }
}

TEST_F(InputTest, TellsASwipeFromASlowDrag) {
    // Both drags cover the same 300 units. The last argument spreads the second over six times as
    // many steps, and that slowness alone stops it being a swipe.
    Drag({100, 100}, {400, 100}, 5);
    EXPECT_TRUE(Fingers[0].IsSwipe);
    EXPECT_EQ(Fingers[0].SwipeDelta(), glm::vec2(300, 0));
    Drag({100, 100}, {400, 100}, 30);
    EXPECT_FALSE(Fingers[0].IsSwipe);
    RunFrames();
    EXPECT_THAT(TheInput().Fingers(), IsEmpty());
}

TEST_F(InputTest, PinchesWithTwoFingersOrTheWheelUnlessMultiTouchIsOff) {
    PressAt({400, 500}, 0);
    PressAt({600, 500}, 1);
    // The distance between the fingers grows from 200 to 300, a scale of 1.5.
    MoveTo({700, 500}, 1);
    EXPECT_FLOAT_EQ(PinchScale(Fingers.at(0), Fingers.at(1)), 1.5f);
    TheInput().CancelPointers();

    // The wheel is announced as a pair of fingers too. Each notch scales by 1.1, and two before
    // the next frame add up to 1.1 * 1.1 = 1.21.
    TheInput().Wheel({500, 500}, 1);
    TheInput().Wheel({500, 500}, 1);
    RunFrames();
    EXPECT_NEAR(PinchScale(Fingers.at(0), Fingers.at(1)), 1.21f, 1e-4f);

    TheInput().SetMultiTouch(false);
    PressAt({400, 500}, 0);
    PressAt({600, 500}, 1);
    EXPECT_EQ(Fingers.size(), 1u);
}

} // namespace
} // namespace vallowyn
