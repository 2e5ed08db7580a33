/*
 * Drives the toast system on its real template, with frames and seconds run by hand, and checks
 * what it shows, where and for how long. A toast goes to the stack of its location, and the tests
 * read it back both from the system's list and from the scene, because the two can change at
 * different moments. Stacks also move: up for a story dialog announced over the message broker, or
 * off controls and marked elements that they would cover. The last steps of that reckoning are
 * checked on plain rectangles, without a scene.
 */
#include "ui/shell/Toasts.h"

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/services/ServiceContainer.h"
#include "engine/controls/Button.h"
#include "support/AudibleUiTest.h"

namespace vallowyn {
namespace {

using enum ToastLocation;

class Toasts : public AudibleUiTest {
protected:
    // Keeps one entry for each listed toast, so an index here matches the same index in ToastsAt.
    // The entry is null when the view is gone or has another view model.
    std::vector<ToastItemViewModel*> Shown(ToastLocation location) const {
        std::vector<ToastItemViewModel*> shown;
        for (const Handle<ViewBase>& view : System.ToastsAt(location))
            shown.push_back(view ? dynamic_cast<ToastItemViewModel*>(view->DataContext().get()) : nullptr);
        return shown;
    }

    // Nothing is checked on the way, so the toast must have a descendant of that name that carries
    // a Label.
    static std::string TextIn(const ViewBase& toast, std::string_view name) {
        return toast.Object().FindDescendant(name)->GetComponent<Label>()->Text();
    }

    // Has to be declared before System, which refers to a component on this object.
    GameObject& Layer = Templates().Get("Shell/Toasts").Instantiate();
    ToastSystem& System = *Layer.GetComponent<ToastSystem>();
};

TEST_F(Toasts, AThirdAtOnePlacePushesOutTheOldest) {
    // A place holds two toasts, so Clover pushes out Acorn and leaves Berry before Clover, oldest
    // first. The Strawberry at TopRight counts against its own place only.
    for (const char* name : {"Acorn", "Berry", "Clover"}) System.ShowIconToast("+25", "🌰", name, BottomRight);
    System.ShowIconToast("+1", "🍓", "Strawberry", TopRight);
    RunFrames();

    const std::vector<ToastItemViewModel*> shown = Shown(BottomRight);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->Content.Value(), "Berry");
    EXPECT_EQ(shown[1]->Content.Value(), "Clover");
    EXPECT_EQ(shown[1]->PreIconText.Value(), "+25");
    EXPECT_EQ(shown[1]->BorderColourHex.Value(), "#FFFFFF");
    // The pushed-out toast must leave the scene as well as the list, or it would still take up
    // room in the stack.
    EXPECT_EQ(Named("BottomRight").Children().size(), 2u);
    EXPECT_EQ(TextIn(*System.ToastsAt(BottomRight)[1], "Content"), "Clover");
    EXPECT_EQ(Shown(TopRight).size(), 1u);
}

TEST_F(Toasts, ATaskToastStandsAloneAndShowsHowFarTheTaskHasCome) {
    // The last two cases have a denominator of zero, where no share can be worked out: 1 of 0
    // counts as complete, 0 of 0 does not.
    const std::tuple<int, int, bool> cases[] = {{3, 5, false}, {5, 5, true}, {1, 0, true}, {0, 0, false}};
    for (const auto& [numerator, denominator, isComplete] : cases) {
        // Puts something in the place first, so that the single toast found below proves that the
        // task toast cleared it. From the second pass on, the task toast of the pass before has to
        // go too.
        System.ShowGenericToast("LOC_HELLO", TopMiddle);
        System.ShowTaskUpdatedToast({numerator, denominator}, "LOC_TASK_FENCE", {});
        RunFrames();
        const std::vector<ToastItemViewModel*> shown = Shown(TopMiddle);
        ASSERT_EQ(shown.size(), 1u);
        // The count travels in IconPath, so 3 of 5 is the text "3/5" there, and the Count label
        // shows the same.
        EXPECT_EQ(shown[0]->IconPath.Value(), fmt::format("{}/{}", numerator, denominator));
        EXPECT_EQ(shown[0]->IsComplete.Value(), isComplete) << numerator << "/" << denominator;
        EXPECT_EQ(TextIn(*System.ToastsAt(TopMiddle)[0], "Count"), shown[0]->IconPath.Value());
    }
    System.ShowTaskUpdatedToast({3, 5}, "LOC_TASK_FENCE", {});
    RunFrames();
    // 3 of 5 gives 3 / 5 = 0.6, a share between 0 and 1 and not a percentage.
    EXPECT_FLOAT_EQ(Shown(TopMiddle)[0]->Progress.Value(), 0.6f);
    EXPECT_EQ(Named("TopMiddle").Children().size(), 1u);
}

TEST_F(Toasts, FadeAfterFiveSecondsOrAtATapWhichRunsTheCallbackOnce) {
    int taps = 0;
    System.ShowTaskUpdatedToast({1, 4}, "LOC_TASK_FENCE", [&] { ++taps; });
    System.ShowDebugToast("Saved in 12 ms", TopLeft);
    RunFrames();
    // The references stay usable after the fade because a faded toast is switched off, not
    // destroyed. It also stays in the system's list, as the count at TopLeft shows at the end.
    ViewBase& task = *System.ToastsAt(TopMiddle)[0];
    ViewBase& note = *System.ToastsAt(TopLeft)[0];
    EXPECT_TRUE(Shown(TopLeft)[0]->FadeActive.Value());

    RunSeconds(1);
    // The callback runs within the tap and FadeActive drops at once, but the object is switched
    // off only later, within the next second.
    TapAt(ScreenBounds(task.Object()).value().Center());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Shown(TopMiddle)[0]->FadeActive.Value());
    RunSeconds(1);
    EXPECT_FALSE(task.Object().IsActive());
    EXPECT_FALSE(IsShown(task.Object()));
    EXPECT_TRUE(IsShown(note.Object()));

    // Two seconds have passed, so this reaches about 4.6, just short of the five-second life, and
    // the next step about 5.4, just past it. The untapped note is therefore on at the first check
    // and off at the second.
    RunSeconds(2.6);
    EXPECT_TRUE(note.Object().IsActive());
    RunSeconds(0.8);
    EXPECT_FALSE(note.Object().IsActive());
    EXPECT_EQ(System.ToastsAt(TopLeft).size(), 1u);
    // The tapped toast's own five seconds have now run out too, and that must not run its callback
    // again.
    EXPECT_EQ(taps, 1);
}

TEST_F(Toasts, TheBottomStacksStepUpClearOfAStoryDialogAndComeBackAfterIt) {
    auto placeOf = [&](std::string_view name) { return Named(name).Rect()->AnchoredPosition(); };
    // Taken before anything moves, because the lift is measured against these places and the
    // return must match them exactly.
    const glm::vec2 right = placeOf("BottomRight"), left = placeOf("BottomLeft"), top = placeOf("TopRight");
    System.ShowIconToast("+3", "⭐", "Experience", BottomRight);
    MessageBroker& broker = MessageBroker::Default();

    // A second dialog's showing, or a hide that was never shown, moves nothing twice.
    for (int shown = 0; shown < 2; ++shown) broker.Publish(StoryDialogVisibilityChanged{.IsShown = true});
    // Added while the stack is lifted, so that a toast from before the move and one from after it
    // must share the stack.
    System.ShowIconToast("+10", "💎", "Gems", BottomRight);
    RunFrames();
    EXPECT_TRUE(System.IsClearOfDialog());
    // The lift is 640 however often the dialog is announced. If each message added its own, the
    // two above would give 1280.
    EXPECT_FLOAT_EQ(placeOf("BottomRight").y, right.y + 640);
    EXPECT_FLOAT_EQ(placeOf("BottomLeft").y, left.y + 640);
    EXPECT_EQ(placeOf("BottomRight").x, right.x);
    EXPECT_EQ(placeOf("TopRight"), top);
    // Both notices stand in the lifted stack, in their order.
    const std::vector<ToastItemViewModel*> shown = Shown(BottomRight);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->Content.Value(), "Experience");
    EXPECT_EQ(shown[1]->Content.Value(), "Gems");
    EXPECT_EQ(Named("BottomRight").Children().size(), 2u);

    for (int hidden = 0; hidden < 2; ++hidden) broker.Publish(StoryDialogVisibilityChanged{.IsShown = false});
    RunFrames();
    EXPECT_FALSE(System.IsClearOfDialog());
    // The second hide must not take off another 640, which would leave the stack below its place.
    EXPECT_EQ(placeOf("BottomRight"), right);
    EXPECT_EQ(placeOf("BottomLeft"), left);
    EXPECT_EQ(Shown(BottomRight).size(), 2u);
}

// A notice never stands over a control that the player could press. Over a button that fills the screen, no move
// clears it: the notices wait out of sight and take no press, which goes to the button, and show once it has gone.
TEST_F(Toasts, ANoticeOverAControlWaitsOutOfSightUntilTheWayIsClear) {
    // The button covers the whole canvas, so every place that a stack could move to is still over
    // it.
    Templates().Define("Test/Under", R"(<Canvas order="10"><Box name="Under" with="Button" size="fill"/></Canvas>)");
    GameObject& under = Templates().Get("Test/Under").Instantiate();
    int presses = 0;
    Named("Under").GetComponent<Button>()->Clicked.Subscribe(Layer, [&] { ++presses; });
    int taps = 0;
    System.ShowIconToast("+25", "🌰", "Acorns", BottomRight);
    System.ShowTaskUpdatedToast({1, 4}, "LOC_TASK_FENCE", [&] { ++taps; });
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown(System.ToastsAt(BottomRight)[0]->Object()));
    EXPECT_FALSE(IsShown(System.ToastsAt(TopMiddle)[0]->Object()));

    // A waiting toast keeps its bounds, so the tap can be aimed at exactly where it would stand.
    TapAt(ScreenBounds(System.ToastsAt(TopMiddle)[0]->Object()).value().Center());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 0);

    under.Destroy();
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown(System.ToastsAt(BottomRight)[0]->Object()));
    // A notice that does something when tapped takes the tap once it shows.
    TapAt(ScreenBounds(System.ToastsAt(TopMiddle)[0]->Object()).value().Center());
    EXPECT_EQ(taps, 1);
    // The button is gone by now, so its count stays at the one press from before.
    EXPECT_EQ(presses, 1);
}

// A control across a stack's place, with room beside it: the stack moves the least that takes it off, and stays shown.
TEST_F(Toasts, AStackMovesOffAControlUnderIt) {
    System.ShowIconToast("+25", "🌰", "Acorns", BottomRight);
    RunSeconds(0.5);
    // Measured with nothing in the way, because the button is then placed from this spot.
    const Rect alone = ScreenBounds(System.ToastsAt(BottomRight)[0]->Object()).value();
    // The button starts 20 below the notice's foot and is 150 high. For a foot at 500 it spans 480
    // to 630 and crosses the notice, and it is wide enough that only a move up or down gets clear.
    Templates().Define("Test/Claim", fmt::format(R"(<Canvas order="10"><Box name="Claim" with="Button"
        anchor="bottom-left" at="0 {}" size="1125 150" pivot="bottom-left"/></Canvas>)",
                                                 alone.Min.y - 20));
    Templates().Get("Test/Claim").Instantiate();
    RunSeconds(0.5);
    const Rect claim = ScreenBounds(Named("Claim")).value();
    const Rect moved = ScreenBounds(System.ToastsAt(BottomRight)[0]->Object()).value();
    EXPECT_FALSE(moved.Overlaps(claim));
    EXPECT_TRUE(IsShown(System.ToastsAt(BottomRight)[0]->Object()));
}

// What a notice keeps off: an element marked to be kept clear, such as a form's title, and the words that stand on
// the island, such as a plant's countdown chip.
TEST_F(Toasts, AStackMovesOffWhatIsKeptClearAndComesBackAfterIt) {
    const glm::vec2 top = Named("TopMiddle").Rect()->AnchoredPosition();
    System.ShowGenericToast("LOC_HELLO", TopMiddle);
    RunSeconds(0.5);
    // Measured once for both marks, which holds only because each pass ends with the stack back in
    // its first place.
    const Rect alone = ScreenBounds(System.ToastsAt(TopMiddle)[0]->Object()).value();

    // Right across the notice's place: the shortest way off it is down, below it.
    const std::string marks[] = {
        R"(<Box name="Title" with="KeepClear" anchor="bottom-left" at="0 {}" size="1125 120" pivot="bottom-left"/>)",
        R"(<Label name="Title" text="Ready" anchor="bottom-left" at="60 {}" size="1000 120" pivot="bottom-left">
             <KeepOnScreen/></Label>)",
    };
    for (const std::string& mark : marks) {
        SCOPED_TRACE(mark);
        // The format string is put together while the test runs, so fmt cannot check it at compile
        // time and needs fmt::runtime. With the notice's foot at 500, the mark spans 530 to 650.
        Templates().Define("Test/Title",
                           fmt::format(fmt::runtime("<Canvas order=\"20\">" + mark + "</Canvas>"), alone.Min.y + 30));
        GameObject& title = Templates().Get("Test/Title").Instantiate();
        RunFrames(3);
        const Rect moved = ScreenBounds(System.ToastsAt(TopMiddle)[0]->Object()).value();
        const Rect kept = ScreenBounds(Named("Title")).value();
        // Growing the notice first asks for a gap and not just for no overlap: a notice that
        // merely touched the title would fail here.
        EXPECT_FALSE(moved.Grown(17).Overlaps(kept));
        EXPECT_LT(moved.Max.y, kept.Min.y);
        // The stack moves up or down only, so its distance from the side stays the same.
        EXPECT_EQ(Named("TopMiddle").Rect()->AnchoredPosition().x, top.x);

        // The next pass needs this one gone, both for the stack to return and for "Title" to name
        // a single element.
        title.Destroy();
        RunFrames(3);
        EXPECT_EQ(Named("TopMiddle").Rect()->AnchoredPosition(), top);
    }
}

TEST_F(Toasts, AButtonStepsAsideWhileAStoryLineShowsEvenOneMadeAfterTheLineCame) {
    // The second button below does not exist yet when the dialog's message is published. The toast
    // system, which remembers whether it is clear of a dialog, is therefore put in the container
    // before either button is made.
    ServiceContainer::Application().Replace<IToastSystem>(System);
    Templates().Define("Test/Gift", R"(<Canvas order="10"><Box name="Gift" with="Button, StepAsideForStory"
        size="200 200"/></Canvas>)");
    GameObject& first = Templates().Get("Test/Gift").Instantiate();
    int presses = 0;
    Named("Gift").GetComponent<Button>()->Clicked.Subscribe(Layer, [&] { ++presses; });
    RunFrames();
    // Taken while the button is in its place, because the later taps aim at that spot even when it
    // has stepped aside.
    const glm::vec2 middle = CenterOf("Gift");
    MessageBroker& broker = MessageBroker::Default();

    broker.Publish(StoryDialogVisibilityChanged{.IsShown = true});
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown(Named("Gift")));
    TapAt(middle);
    EXPECT_EQ(presses, 0);

    // A screen made while the line shows starts aside, and comes back with the first.
    first.Destroy();
    // Lets the destruction finish, so that "Gift" then names the new button and not the old one.
    RunFrames();
    Templates().Get("Test/Gift").Instantiate();
    Named("Gift").GetComponent<Button>()->Clicked.Subscribe(Layer, [&] { ++presses; });
    RunFrames();
    EXPECT_FALSE(IsShown(Named("Gift")));

    broker.Publish(StoryDialogVisibilityChanged{.IsShown = false});
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown(Named("Gift")));
    TapAt(middle);
    EXPECT_EQ(presses, 1);
}

TEST(ToastClearance, IsTheShortestMoveThatStaysOnTheScreen) {
    const Rect screen{{0, 0}, {1125, 2436}};
    // The stack is 150 high, from 2000 to 2150, and leaves 286 above it up to the screen's top at
    // 2436.
    const Rect stack{{100, 2000}, {1100, 2150}};
    // Move is the expected shift along y: positive is up, negative is down, and 0 leaves the stack
    // where it is.
    struct Case {
        const char* Name;
        std::vector<Rect> Obstacles;
        float Move;
    };
    // Clearing an obstacle takes the gap of 10 and 1 more. One ending at 1995 needs 1995 + 11 -
    // 2000 = 6 up; one starting at 2100 needs 2100 - 11 - 2150 = -61. For the stack caught between
    // two, 21 up or 21 down would hit the other obstacle, so it goes below both, by -211. With a
    // second in the way, -61 lands on that one and 311 up leaves the screen at 2461, so the answer
    // is -361.
    const Case cases[] = {
        {"nothing in the way", {}, 0},
        {"beside it", {{{0, 2000}, {90, 2150}}}, 0},
        {"within the gap, below", {{{500, 1900}, {600, 1995}}}, 1995 + 10 + 1 - 2000.f},
        {"across its top: down", {{{0, 2100}, {1125, 2300}}}, 2100 - 10 - 1 - 2150.f},
        {"across its foot: up", {{{0, 1950}, {1125, 2050}}}, 2050 + 10 + 1 - 2000.f},
        {"caught between two, and the top of the screen",
         {{{0, 1950}, {1125, 2010}}, {{0, 2140}, {1125, 2436}}},
         1950 - 10 - 1 - 2150.f},
        {"a second in the way of the shortest move",
         {{{0, 2100}, {1125, 2300}}, {{0, 1800}, {1125, 1990}}},
         1800 - 10 - 1 - 2150.f},
        {"no room anywhere", {{{0, 0}, {1125, 2436}}}, 0},
    };
    // The last argument is the gap. An obstacle exactly 10 to the side, as in "beside it", does
    // not count as in the way.
    for (const Case& each : cases)
        EXPECT_FLOAT_EQ(ToastSystem::ClearanceFor(stack, each.Obstacles, screen, 10), each.Move) << each.Name;
}

TEST_F(Toasts, ClearedPlacesStartAfreshAndAToastWithoutATemplateOrPlaceIsRefused) {
    System.ShowGenericToast("LOC_HELLO", TopLeft);
    System.ShowGenericToast("LOC_HELLO", BottomLeft);
    System.ClearToasts();
    for (const ToastLocation location : {TopRight, BottomRight, BottomLeft, TopLeft, TopMiddle})
        EXPECT_TRUE(System.ToastsAt(location).empty());
    // The lists are empty as soon as ClearToasts returns, but the objects leave the scene only
    // once a frame has run.
    RunFrames();
    EXPECT_TRUE(Named("TopLeft").Children().empty());

    Logged.Allow("The template of the toast type AchievementToast has no view");
    // A bare box has no view, so the toast has to be refused. Neither the list nor the place may
    // keep a half-made one.
    Templates().Define("PopUps/AchievementToast", "<Box/>");
    System.ShowToast(ToastType::AchievementToast, ToastItemState{}, TopLeft);
    EXPECT_TRUE(System.ToastsAt(TopLeft).empty());
    RunFrames();
    EXPECT_TRUE(Named("TopLeft").Children().empty());

    Logged.Allow("The toast location TopLeft has no anchor");
    // This comes last because the steps before it need the place to exist.
    Named("TopLeft").Destroy();
    System.ShowGenericToast("LOC_HELLO", TopLeft);
    EXPECT_TRUE(System.ToastsAt(TopLeft).empty());
}

} // namespace
} // namespace vallowyn
