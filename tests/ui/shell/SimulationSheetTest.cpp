/*
 * Asks simulated questions through a real pop-up layer and follows the task that each one returns.
 * A button answers it, Confirm with true and Cancel with false, while a sheet that goes away
 * unanswered or cannot open leaves it cancelled. The answer and the closing are separate things,
 * so the tests look at both the task and the layer's open pop-ups.
 */
#include "support/UiTest.h"
#include "ui/shell/PopUps.h"
#include "ui/shell/SimulationSheetPopUp.h"

namespace vallowyn {
namespace {

using testing::IsEmpty;

// The wording is the same for each kind, so only the kind can change how the sheet behaves. The
// text carries markup to show that it reaches the label unparsed.
SimulationPrompt Prompt(SimulationKind kind) {
    return {kind, "Simulated payment", "Pay <b>$0.99</b>? This is a simulation.", "Pay", "Not now"};
}

// The stand-ins' sheet on a pop-up layer, over the real template.
class SimulationSheet : public UiTest {
protected:
    // The frames run before the task is handed back, so a test can read and tap the sheet straight
    // away.
    Task<bool> Ask(SimulationKind kind) {
        Task<bool> answer = Sheets->Ask(Prompt(kind));
        RunFrames(2);
        return answer;
    }

    // Needs an open pop-up, since back() on an empty list is undefined. The result is null when
    // the topmost one has another view model.
    std::shared_ptr<SimulationSheetViewModel> Top() const {
        return std::dynamic_pointer_cast<SimulationSheetViewModel>(Layer.OpenedPopUps().back()->DataContext());
    }

    // Must stay above Sheets, which is constructed from it.
    PopUps& Layer = Build(R"(<Canvas with="PopUps"/>)").GetOrAddComponent<PopUps>();
    std::optional<SimulationSheetPopUps> Sheets{std::in_place, Layer};
};

TEST_F(SimulationSheet, ShowsThePromptAsWrittenAndAnswersWithTheButtonTapped) {
    for (const auto& [button, confirms] : {std::pair{"Confirm", true}, std::pair{"Cancel", false}}) {
        const Task<bool> answer = Ask(SimulationKind::Purchase);
        EXPECT_EQ(TextOf("Title"), "Simulated payment");
        EXPECT_EQ(TextOf("Text"), "Pay <b>$0.99</b>? This is a simulation.");
        EXPECT_EQ(Named("Confirm").GetComponentInChildren<Label>()->Text(), "Pay");
        EXPECT_FALSE(Named("Countdown").IsActiveInHierarchy());

        Tap(button);
        RunSeconds(0.5);
        ASSERT_EQ(answer.Status(), TaskStatus::Succeeded) << button;
        EXPECT_EQ(answer.Result(), confirms) << button;
        EXPECT_THAT(Layer.OpenedPopUps(), IsEmpty());
    }
}

TEST_F(SimulationSheet, AnAdCountsDownBeforeItCanBeFinished) {
    const Task<bool> answer = Ask(SimulationKind::Ad);
    EXPECT_TRUE(Named("Countdown").IsActiveInHierarchy());
    // The seconds are rounded up: the frames already run still leave 3 showing, and about 1.8
    // seconds left show as 2.
    EXPECT_EQ(TextOf("SecondsLeft"), "3");
    Tap("Confirm");
    RunSeconds(1.2);
    EXPECT_EQ(TextOf("SecondsLeft"), "2");
    // Goes past the button to the view model, which has to refuse an early confirmation by itself.
    Top()->Confirm();
    RunFrames(2);
    EXPECT_TRUE(answer.IsPending());

    RunSeconds(SimulationSheetViewModel::AdSeconds);
    EXPECT_FALSE(Named("Countdown").IsActiveInHierarchy());
    Tap("Confirm");
    RunSeconds(0.5);
    ASSERT_EQ(answer.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(answer.Result());
}

// The red disc, a layer that clears itself, and a run that ends all abandon the question, and it is cancelled. A
// pop-up left behind by its run answers nothing more.
TEST_F(SimulationSheet, ASheetThatGoesAwayUnansweredCancels) {
    const Task<bool> closed = Ask(SimulationKind::Ad);
    Tap("Close");
    RunSeconds(0.5);
    const Task<bool> cleared = Ask(SimulationKind::Consent);
    Layer.CloseAll();
    const Task<bool> ended = Ask(SimulationKind::Share);
    Sheets->EndScope();
    RunFrames(2);
    for (const Task<bool>* answer : {&closed, &cleared, &ended}) EXPECT_EQ(answer->Status(), TaskStatus::Cancelled);

    // Ending the scope cancelled the answer but left the sheet open. This tap still closes it, and
    // must not turn the cancelled task into a success.
    Tap("Confirm");
    RunSeconds(0.5);
    EXPECT_EQ(ended.Status(), TaskStatus::Cancelled);
    EXPECT_THAT(Layer.OpenedPopUps(), IsEmpty());
}

TEST_F(SimulationSheet, OneThatCannotOpenCancelsAtOnce) {
    // A bare canvas replaces the template before the question is asked, so the pop-up is built
    // without a view.
    Templates().Define("PopUps/SimulationSheetPopUp", R"(<Canvas/>)");
    Logged.Allow("The pop-up SimulationSheetPopUp has no view.");
    const Task<bool> answer = Ask(SimulationKind::Purchase);
    EXPECT_EQ(answer.Status(), TaskStatus::Cancelled);
}

} // namespace
} // namespace vallowyn
