/*
 * Drives buttons, toggles, sliders, scroll views, dropdowns and text fields as a user would. A
 * test shows a small piece of markup, finds the controls by name, sends taps, drags and keys
 * through the engine's input, and then reads the control's state, what it announced or where its
 * parts stand. Things that move need frames to run before they are checked, and positions are in
 * units with y going up.
 */
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class ControlsTest : public EngineTest {
protected:
    // The keys are queued behind the text and frames run only afterwards, so the field has to work
    // through all of it in the order given.
    void Type(std::string text, std::initializer_list<InputKey> keys = {}) {
        TheInput().TypeText(std::move(text));
        for (const InputKey key : keys) TheInput().PressKey(key);
        RunFrames();
    }

    // The content is 500 + 2000 high in a view of 500, which leaves 2000 to scroll: a drag of 300
    // moves the vertical position by 0.15. Position 1 is the top and 0 the bottom. Shelf fills the
    // view at the top and scrolls sideways itself, over a box 2000 wide.
    ScrollView& ShowList() {
        Show(R"(<Scroll name="List" size="600 500" gap="0">
                  <Shelf name="Shelf" height="500"><Box width="2000"/></Shelf><Box name="Tail" height="2000"/>
                </Scroll>)");
        return Get<ScrollView>("List");
    }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileItAndItsGroupsAllow) {
    Show(R"(<Box name="Group" alpha="1"><Button name="Go" text="Go" size="400 150"/></Box>)");
    int clicks = 0;
    Get<Button>("Go").Clicked.Subscribe(Owner, [&] { ++clicks; });
    // A copy of the whole drawn frame, so that any visible change counts as the button's answer to
    // the press.
    const DrawList atRest = TheEngine.Frame();

    PressAt(CenterOf("Go"));
    EXPECT_FALSE(TheEngine.Frame() == atRest);
    ReleaseAt(CenterOf("Go"));
    // Gives the look of the press time to fade before the frame is compared with the one at rest.
    RunSeconds(0.5);
    EXPECT_TRUE(TheEngine.Frame() == atRest);

    Get<Button>("Go").SetInteractable(false);
    Tap("Go");
    EXPECT_FALSE(TheEngine.Frame() == atRest);
    // The button itself is allowed again, so it is the group alone that stops the next tap. Of the
    // three taps just the first is counted.
    Get<Button>("Go").SetInteractable(true);
    Get<CanvasGroup>("Group").Interactable = false;
    Tap("Go");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TogglesOfAGroupKeepExactlyOneOn) {
    Show(R"(<Tabs><Tab name="A" text="A" isOn="true"/><Tab name="B" text="B"/></Tabs>)");
    std::vector<std::string> changes;
    for (const char* name : {"A", "B"})
        Get<Toggle>(name).ValueChanged.Subscribe(
            Owner, [&, name](bool on) { changes.push_back(fmt::format("{} {}", name, on)); });

    Tap("B");
    // The second tap on the toggle that is on must neither switch it off nor announce anything.
    // The one switched off is heard before the one switched on.
    Tap("B");
    EXPECT_THAT(changes, ElementsAre("A false", "B true"));
    EXPECT_FALSE(Named("A").FindChild("On")->IsActive());
    EXPECT_TRUE(Named("B").FindChild("On")->IsActive());
}

TEST_F(ControlsTest, SliderFollowsTheFingerWithinItsBounds) {
    Show(R"(<Slider name="Volume" width="480" max="20" min="10" wholeNumbers="true"/>)");
    Slider& slider = Get<Slider>("Volume");
    EXPECT_EQ(slider.Value(), 10);
    // The knob travels 400 of the 480, so 90 right of the middle is 15 + 90 / 400 * 10 = 17.25,
    // which rounds to 17. The knob then stands at the rounded value, 0.2 * 400 = 80 from the
    // middle, and not under the finger.
    TapAt(CenterOf("Volume") + glm::vec2(90, 0));
    EXPECT_EQ(slider.Value(), 17);
    EXPECT_NEAR(CenterOf("Knob").x, CenterOf("Volume").x + 80, 0.01f);
    // The finger ends far beyond the right end and well off the slider's height, yet the drag goes
    // on and the value stops at its maximum.
    Drag(CenterOf("Knob"), {1100, 1000});
    EXPECT_EQ(slider.Value(), 20);
    // Lowering the maximum below the value pulls the value down with it, from 20 to 12.
    slider.SetMaxValue(12);
    EXPECT_EQ(slider.Value(), 12);
}

TEST_F(ControlsTest, ScrollViewGlidesOnAndComesToRest) {
    ScrollView& list = ShowList();
    Drag(CenterOf("List"), CenterOf("List") + glm::vec2(0, 300));
    const float released = list.NormalizedPosition().y;
    EXPECT_NEAR(released, 1 - 300.0f / 2000, 0.02f);

    RunSeconds(4);
    // The list was let go while moving, so it must glide at least another 0.1, which is 200 units.
    EXPECT_LT(list.NormalizedPosition().y, released - 0.1f);
    // An unchanged revision over five frames shows that a list at rest no longer has anything
    // drawn anew.
    const auto revision = TheEngine.Frame().Revision();
    RunFrames(5);
    EXPECT_EQ(TheEngine.Frame().Revision(), revision);
}

TEST_F(ControlsTest, ScrollViewSpringsBackFromItsEndsAndWhenTheContentShrinks) {
    ScrollView& list = ShowList();
    // The list is already at its top, so pulling down takes it past its end, to a position above
    // 1.
    Drag(CenterOf("List"), CenterOf("List") - glm::vec2(0, 400));
    EXPECT_GT(list.NormalizedPosition().y, 1);
    RunSeconds(1);
    EXPECT_EQ(list.NormalizedPosition().y, 1);

    list.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ScreenBounds(Named("Tail"))->Min.y, ScreenBounds(Named("List"))->Min.y, 0.01f);
    // What is left is Shelf, as high as the view itself, so the list has nothing to scroll and
    // must come back until both centres meet.
    Named("Tail").Destroy();
    RunSeconds(1);
    EXPECT_NEAR(CenterOf("Shelf").y, CenterOf("List").y, 0.01f);
}

TEST_F(ControlsTest, NestedScrollViewsEachTakeTheirOwnDirection) {
    ScrollView& list = ShowList();
    // The finger goes down on Shelf and moves mostly sideways, so Shelf takes the whole drag and
    // the list ignores the 40 upwards.
    Drag(CenterOf("List"), CenterOf("List") + glm::vec2(-200, 40));
    EXPECT_GT(Get<ScrollView>("Shelf").NormalizedPosition().x, 0);
    EXPECT_EQ(list.NormalizedPosition().y, 1);

    // Halfway is 1000 of the 2000 down, where the view lies wholly over Tail. The wheel then turns
    // over the list alone and not over Shelf.
    list.SetVerticalNormalizedPosition(0.5f);
    glm::vec2 announced{};
    list.Scrolled.Subscribe(Owner, [&](glm::vec2 position) { announced = position; });
    TheInput().Wheel({562, 1218}, -100);
    RunFrames();
    EXPECT_EQ(announced, glm::vec2(0, 0));
}

TEST_F(ControlsTest, DropdownOpensOverEverythingAndClosesOnAnyTapOrEscape) {
    Show(R"(<Dropdown name="Pick" options="a, b, c, d, e, f, g, h, i" selectedIndex="8" anchor="bottom" width="600"/>
            <Box name="Cover" fill="cream" margin="0 0 0 124"/>
            <Box name="Leave" with="Button, KeyShortcut" fill="leaf" size="100" anchor="top-right"/>)");
    Dropdown& dropdown = Get<Dropdown>("Pick");
    int left = 0;
    Get<Button>("Leave").Clicked.Subscribe(Owner, [&] { ++left; });
    Tap("Pick");
    // Options are numbered from 0, so Option7 is "h", the eighth of the nine.
    Tap("Option7");
    EXPECT_EQ(dropdown.SelectedIndex(), 7);
    EXPECT_EQ(Get<Label>("Text").Text(), "h");
    EXPECT_FALSE(dropdown.IsOpen());

    Tap("Pick");
    EXPECT_TRUE(dropdown.IsOpen());
    // A tap far from the list, over the cover, closes it without changing the choice.
    TapAt({10, 2400});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.SelectedIndex(), 7);

    // Escape closes the open list in front, and only that; then it goes back as it would without the list.
    Tap("Pick");
    TheInput().PressKey(InputKey::Escape);
    RunFrames();
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.SelectedIndex(), 7);
    EXPECT_EQ(left, 0);
    TheInput().PressKey(InputKey::Escape);
    RunFrames();
    EXPECT_EQ(left, 1);
}

TEST_F(ControlsTest, TextFieldEditsWholeCharactersWhileItHasTheFocus) {
    Show(R"(<TextField name="Name" hint="Name" width="600"/>)");
    TextField& field = Get<TextField>("Name");
    // Nothing has the focus yet, so this text must go nowhere. If it were kept, it would show up
    // in the comparison below.
    Type("lost");
    Tap("Name");
    EXPECT_TRUE(TheInput().WantsText());

    // Left steps before the "!", Backspace removes the thumb together with its skin tone, although
    // they are two code points, and Home and Delete take the "Z". That leaves "oë!" with the caret
    // in front, where "Chl" goes in.
    Type("Zoë👍🏽!", {InputKey::Left, InputKey::Backspace, InputKey::Home, InputKey::Delete});
    Type("Chl");
    EXPECT_EQ(field.Text(), "Chloë!");
    EXPECT_FALSE(Named("Hint").IsActive());

    std::string submitted;
    field.Submitted.Subscribe(Owner, [&](const std::string& text) { submitted = text; });
    Type("", {InputKey::Enter});
    EXPECT_EQ(submitted, "Chloë!");
    // Whatever Enter did to the focus, this tap gives the field the keyboard, so that the tap in
    // the corner has something to take away.
    Tap("Name");
    TapAt({5, 5});
    EXPECT_FALSE(TheInput().WantsText());
}

TEST_F(ControlsTest, TextFieldsTellWhenTheyTakeTheKeyboardAndWhenTheyGiveItUp) {
    Show(R"(<Column><TextField name="First" width="600"/><TextField name="Second" width="600"/></Column>)");
    std::vector<std::string> heard;
    for (const char* name : {"First", "Second"}) {
        TextField& field = Get<TextField>(name);
        // The name is captured by value because the loop's variable is gone by the time the field
        // calls back.
        field.FocusGained.Subscribe(Owner, [&heard, name] { heard.push_back(std::string(name) + " gained"); });
        field.FocusLost.Subscribe(Owner, [&heard, name] { heard.push_back(std::string(name) + " lost"); });
    }
    Tap("First");
    // A tap on the field that already has the focus is not announced again. When the focus moves
    // on, the old field tells of its loss before the new one tells of its gain.
    Tap("First");
    Tap("Second");
    TapAt({5, 2400});
    EXPECT_THAT(heard, testing::ElementsAre("First gained", "First lost", "Second gained", "Second lost"));

    Tap("First");
    // Switching off the object must give up the keyboard as a tap elsewhere does, or typing would
    // go on into a field nobody sees.
    Named("First").SetActive(false);
    EXPECT_EQ(heard.back(), "First lost");
    EXPECT_FALSE(TheInput().WantsText());
}

TEST_F(ControlsTest, TextFieldTamesAPasteAndKeepsTheCaretInSight) {
    Show(R"(<TextField name="Name" limit="24" width="300"/>)");
    Tap("Name");
    // The line break becomes a space and the control character is dropped, which makes 10 + 13 =
    // 23 of the 24 allowed. A flower needs more than the one place left and is left out whole. The
    // space after \x07 is needed: the letters c to f would otherwise be read as more of the hex
    // number.
    Type("<size=900>a\nb\x07 cdefghijk🌷🌷");
    EXPECT_EQ(Get<TextField>("Name").Text(), "<size=900>a b cdefghijk");
    // All 23 characters are on display, so the tag is shown as typed and not obeyed as markup.
    EXPECT_EQ(Get<Label>("Display").Typeset().Characters().size(), 23u);
    EXPECT_TRUE(ScreenBounds(Named("Window"))->Contains(CenterOf("Caret")));
}

} // namespace
} // namespace vallowyn
