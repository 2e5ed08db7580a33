/*
 * Checks the traffic between controls and the view model in both directions. What the model writes
 * must show in the control without being written back, while a user's edit, or a switch that a
 * group makes by itself, must reach the model. The remaining tests cover bindings that turn a
 * list, an index or a flag into dropdown options, open tabs, page positions and button looks.
 */
#include "ui/bindings/ControlBindings.h"

#include "engine/controls/Button.h"
#include "ui/ProbeViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using BoundControls = ProbeTest;

TEST_F(BoundControls, NeverEchoWhatTheViewModelWrote) {
    ShowProbe("<Slider name='Slider' bind='Amount' bindMax='Limit'/>");
    int notifications = 0;
    Probe->Amount.Subscribe(Owner, [&] { ++notifications; });

    Probe->Amount.Set(5);
    // The maximum is still 0, so the slider can show no more than that. Writing this clamped value
    // back would destroy the model's 5, which has to survive until the limit arrives.
    EXPECT_EQ(Get<Slider>("Slider").Value(), 0);
    Probe->Limit.Set(10);
    EXPECT_EQ(Get<Slider>("Slider").Value(), 5);
    EXPECT_EQ(Probe->Amount.Value(), 5);
    // The one notification is the Set above; an echo from the slider would add another.
    EXPECT_EQ(notifications, 1);
}

TEST_F(BoundControls, ShowWhatTheViewModelMakesOfAnEdit) {
    ShowProbe("<TextField name='Field' bind='Text'/>");
    // The model rewrites its text from inside the notification. This settles because cutting Rob
    // to three characters gives Rob again.
    Probe->Text.Subscribe(Owner, [this](const std::string& text) { Probe->Text.Set(text.substr(0, 3)); });
    Tap("Field");
    TheInput().TypeText("Robin");
    RunFrames();
    EXPECT_EQ(Probe->Text.Value(), "Rob");
    EXPECT_EQ(Get<TextField>("Field").Text(), "Rob");
}

TEST_F(BoundControls, InAGroupReportTheToggleThatWasSwitchedOff) {
    Probe->First = MakeViewModel<ProbeViewModel>();
    Probe->Flag.Set(true);
    ShowProbe("<Tabs><Tab bind='Flag'/><Tab bind='First.Flag'/></Tabs>");
    // The model switches the second tab on and the group then switches the first one off. That
    // second change did not come from the model, so it must be reported to Flag.
    Probe->First->Flag.Set(true);
    EXPECT_FALSE(Probe->Flag.Value());
}

TEST_F(BoundControls, WithACommandLeaveTheSwitchingToIt) {
    ShowProbe("<Toggle name='Music' bind='Flag' command='Act'/>");
    Tap("Music");
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Act"));
    // Both must be false: the tap neither wrote the flag nor changed the look, which follows once
    // Flag is set.
    EXPECT_FALSE(Probe->Flag.Value() || Named("On").IsActive());
    Probe->Flag.Set(true);
    EXPECT_TRUE(Named("On").IsActive());
}

TEST_F(BoundControls, RebuildADropdownFromItsPresentListOnly) {
    const auto pageWith = [](const std::string& option) {
        auto page = MakeViewModel<ProbeViewModel>();
        page->Choice = MakeViewModel<DropdownWithIconViewModel>();
        page->Choice->Init({{option, Sprite("leaf", BoxStyle())}});
        return page;
    };
    const auto old = pageWith("old");
    Probe->Selected.Set(old);
    ShowProbe(R"(<Dropdown name="Menu" DropdownWithImageOptionsBinding.path="Number"
                           bindOptions="Selected.Choice.DropdownOptions"/>)");
    Probe->Selected.Set(pageWith("new"));
    // The old list is kept alive and changed after the page has left it. A subscription that was
    // still open would bring in two options instead of one.
    old->Choice->Init({{"unseen"}, {"too"}});
    // A path that now ends in null leaves the last options standing.
    Probe->Selected.Set(nullptr);

    const std::vector<DropdownOption>& options = Get<Dropdown>("Menu").Options();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].Text, "new");
    EXPECT_EQ(options[0].Icon.Name, "leaf");
}

TEST_F(BoundControls, SwitchTabsByIndexOrTapWithoutTellingTheViewModel) {
    ShowProbe(R"(<Column>
        <TabIndexBinding path="Number" tabButtons="A, B" tabRenders="PanelA, PanelB"/>
        <Button name="A"/> <Button name="B"/>
        <Box name="PanelA" alpha="1"/> <Box name="PanelB" alpha="0.5"/>
    </Column>)");
    // Switching writes an alpha of 0 or 1, so the 0.5 from the markup shows that binding at index
    // 0 has not touched this panel.
    EXPECT_EQ(Get<CanvasGroup>("PanelB").Alpha(), 0.5f);

    Probe->Number.Set(1);
    EXPECT_EQ(Get<CanvasGroup>("PanelB").Alpha(), 1);
    EXPECT_FALSE(Get<CanvasGroup>("PanelA").BlocksRaycasts);
    // The closed panel is also moved far to the left, besides being closed to the pointer.
    EXPECT_EQ(Named("PanelA").Rect()->AnchoredPosition().x, -5000);
    EXPECT_EQ(Get<Image>("B").GetColor().A, 0);

    Tap("A");
    EXPECT_TRUE(Get<CanvasGroup>("PanelA").Interactable);
    EXPECT_EQ(Get<CanvasGroup>("PanelB").Alpha(), 0);
    // The tap opened the first tab, yet the model keeps the index it had.
    EXPECT_EQ(Probe->Number.Value(), 1);
}

TEST_F(BoundControls, TurnPagesOnSidewaysSwipesWithinTheBounds) {
    Probe->Limit.Set(1);
    ShowProbe(R"(<Box name="Pager" size="800">
        <IndexPositionBinding path="Number" maxIndexPath="Limit" updateSelectedIndexPath="Pick" widthItem="Pager"
                              content="Pages"/>
        <Row name="Pages"/>
    </Box>)");
    const auto swipe = [&](float x, float y) { Drag(CenterOf("Pager"), CenterOf("Pager") + glm::vec2(x, y)); };
    const auto restingPlace = [&] {
        RunSeconds(0.4);
        return Named("Pages").Rect()->AnchoredPosition().x;
    };

    // Mostly vertical, so it turns no page. Taking the calls here also starts the list checked at
    // the end.
    swipe(-50, 300);
    EXPECT_THAT(ProbeCalls::Take(), IsEmpty());
    swipe(-300, 0);
    swipe(-300, 0);
    // Limit is the highest index, not a count: the second swipe would lead to page 2 and is held
    // at 1. With pages 800 wide, page 1 rests at -800.
    EXPECT_EQ(restingPlace(), -800);
    swipe(300, 0);
    EXPECT_EQ(restingPlace(), 0);
    Probe->Number.Set(7);
    EXPECT_EQ(restingPlace(), -800);
    // One call for each of the three sideways swipes, the held one included, and one for the 7
    // that was brought down to 1.
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Pick 1", "Pick 1", "Pick 0", "Pick 1"));
}

TEST_F(BoundControls, ShowAFlagAsTheLookOfAButton) {
    ShowProbe(R"(
        <Button name="Negated" bindInteractable="!Flag"/>
        <Button name="Buy"><Label name="Price"/>
          <DisableButtonBinding path="Flag" text="Price" enabledButtonSprite="button-gold" enabledFontColor="#0F0"
                                disabledButtonSprite="button-stone" disabledFontColor="#F00"/>
        </Button>
        <Button name="Switch"><Label name="Word"/><Image name="Tick"/>
          <ToggleButtonBinding path="Flag" text="Word" image="Tick" onButtonColor="#0F0" offButtonColor="#F00"/>
        </Button>
        <Box name="Faces" with="Button"><Image name="Awake"/><Image name="Asleep"/>
          <ToggleSceneObjectButtonBinding path="Flag" onTransform="Awake" offTransform="Asleep"/>
        </Box>)");
    // False comes first, the value Flag starts with, so both looks are checked and the change
    // between them.
    for (const bool isOn : {false, true}) {
        Probe->Flag.Set(isOn);
        const Color color = Color::FromRgb(isOn ? 0x00FF00 : 0xFF0000);
        EXPECT_EQ(Get<Button>("Negated").IsInteractable(), !isOn);
        EXPECT_EQ(Get<Button>("Buy").IsInteractable(), isOn);
        EXPECT_EQ(SpriteOf("Buy"), isOn ? "button-gold" : "button-stone");
        EXPECT_EQ(Get<Label>("Price").GetColor(), color);
        EXPECT_EQ(TextOf("Word"), isOn ? "On" : "Off");
        EXPECT_EQ(Get<Image>("Switch").GetColor(), color);
        EXPECT_EQ(Named("Tick").IsActive(), isOn);
        EXPECT_EQ(Named("Asleep").IsActive(), !isOn);
        // Compares addresses: the button must aim at the very image that is now showing.
        EXPECT_EQ(Get<Button>("Faces").TargetImage(), &Get<Image>(isOn ? "Awake" : "Asleep"));
    }
}

} // namespace
} // namespace vallowyn
