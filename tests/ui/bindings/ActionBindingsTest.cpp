/*
 * Checks which gestures on a control reach the view model's commands, and which are held back.
 * Each test shows markup bound to the probe, acts on it by pointer or by a direct call, and
 * compares what was recorded. Taking the record of calls also empties it, so a check sees just the
 * calls made since the one before.
 */
#include "ui/bindings/ActionBindings.h"

#include "ui/FeatureSwitches.h"
#include "ui/ProbeViewModel.h"
#include "ui/bindings/ButtonEvents.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Actions = ProbeTest;

TEST_F(Actions, OfALockedPlayerDoNothingUnlessTheTutorialOrTheTemplateSaysSo) {
    FeatureSwitches lock;
    Services().Register<IPermissionService>(lock);
    ShowProbe(R"(<Column>
        <Button name="Button" command="Act"/>
        <Box name="Gesture" height="150" ButtonEventActionBinding.path="Act" actionType="pointerUp"/>
        <Button name="Free" command="Act" canBeLockedByPermissions="false"/>
    </Column>)");

    for (const char* name : {"Button", "Gesture"}) {
        // The pass before left the permission switched on, so the lock has to be restored first.
        lock.On.clear();
        Tap(name);
        EXPECT_THAT(ProbeCalls::Take(), IsEmpty());
        // Three calls are expected below although two of them are made under the lock: a direct
        // Invoke passes it, and so does the button that opted out. The third is a tap after the
        // permission is given.
        Get<IInvokable>(name).Invoke();
        Tap("Free");
        lock.On.insert(Feature::PlayerCanInteract);
        Tap(name);
        EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Act", "Act", "Act"));
    }
}

TEST_F(Actions, TellDoubleTapsAndLongPressesFromTapsAndDrags) {
    ShowProbe("<Box name='Pad' size='600' with='ButtonEvents'/>");
    auto& pad = Get<ButtonEvents>("Pad");
    std::string heard;
    const std::pair<Event<>&, const char*> events[] = {
        {pad.PointerDown, "down"},      {pad.PointerUp, "up"},           {pad.PointerClick, "click"},
        {pad.PointerExit, "exit"},      {pad.PointerBeginDrag, "begin"}, {pad.PointerEndDrag, "end"},
        {pad.PointerPressHeld, "held"}, {pad.PointerDoubleTap, "double"}};
    for (const auto& [event, name] : events)
        event.Subscribe(Owner, [&heard, name] { heard += std::string(name) + " "; });
    const auto settled = [&] {
        // The wait lets late events arrive and keeps the last tap from pairing with the next
        // press.
        RunSeconds(1);
        return std::exchange(heard, "");
    };
    const auto pressFor = [&](double seconds) {
        PressAt(CenterOf("Pad"));
        RunSeconds(seconds);
        ReleaseAt(CenterOf("Pad"));
    };

    for (int tap = 0; tap < 3; ++tap) pressFor(0.1);
    // The second press completes a double tap and uses up the pair, so the third counts as a new
    // first tap.
    EXPECT_EQ(settled(), "down up click down double up click down up click ");
    pressFor(0.5);
    EXPECT_EQ(settled(), "down up click ");
    // The hold is reported between 0.5 and 0.8 seconds, while the pointer is still down, and the
    // click follows even so.
    pressFor(0.8);
    EXPECT_EQ(settled(), "down held up click ");
    Drag(CenterOf("Pad"), CenterOf("Pad") + glm::vec2(200, 0));
    EXPECT_EQ(settled(), "down begin exit end ");
}

TEST_F(Actions, RunOnADropOrAWiredEvent) {
    ShowProbe(R"(<Column>
        <Box name="Tulip" height="300" ActionInvokerBinding.path="Act" ButtonEvents.onBeginDrag="Invoke"/>
        <Box name="Bin" height="300" DropActionBinding.path="Act" DropPointerEventActionBinding.path="Point"/>
    </Column>)");
    Drag(CenterOf("Tulip"), CenterOf("Bin"));
    // The first Act comes from the start of the drag, the second from the drop, and Point receives
    // the name of the dragged object.
    EXPECT_THAT(ProbeCalls::Take(), ElementsAre("Act", "Act", "Point Tulip"));
}

TEST_F(Actions, BlurOnlyOutsideThePanelAndTheTutorial) {
    ShowProbe(R"(<Column>
        <Box name="Panel" skin="panel" height="300"><BlurBinding path="Act" inside="Panel"/></Box>
        <Box name="Hint" skin="panel" height="300" tag="TutorialElement"/>
        <Box name="Elsewhere" skin="panel" height="300"/>
    </Column>)");
    const auto blursOn = [&](const char* name) {
        Tap(name);
        return !ProbeCalls::Take().empty();
    };
    auto& blur = Get<BlurBinding>("Panel");
    for (const bool inverted : {false, true}) {
        blur.Inverted = inverted;
        EXPECT_EQ(blursOn("Panel"), inverted);
        EXPECT_EQ(blursOn("Hint"), inverted);
        EXPECT_EQ(blursOn("Elsewhere"), !inverted);
    }
    // Inverted is still true from the last pass, so a tap on the panel would run the command if
    // the binding were enabled.
    blur.SetEnabled(false);
    EXPECT_FALSE(blursOn("Panel"));
}

} // namespace
} // namespace vallowyn
