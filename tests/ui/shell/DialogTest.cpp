/*
 * Drives generic dialogs on a pop-up layer and checks which answers they report. Show opens a
 * dialog and runs frames so that its view can be read, Labels and TapLabel then work on what is
 * found under the layer, and the callback gathers the answers in Answers. The tests compare that
 * list with the pop-ups still open, so an answer given twice or a dialog that stays behind shows
 * up.
 */
#include "support/UiTest.h"
#include "ui/shell/DialogPopUp.h"
#include "ui/shell/PopUps.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum DialogButtons;

// The game's dialog on a pop-up layer, and the answers it gave.
class Dialog : public UiTest {
protected:
    void Show(DialogButtons buttons, bool canBeClosed = false) {
        Dialogs.Show(
            "LOC_SELL_TITLE", "LOC_SELL_COPY", buttons, [this](DialogButtons answer) { Answers.push_back(answer); },
            canBeClosed);
        RunFrames();
    }

    // At least one pop-up must be open, since back() on an empty list is undefined. The result is
    // null when the view model on top is of another type.
    std::shared_ptr<DialogPopUpViewModel> Top() const {
        return std::dynamic_pointer_cast<DialogPopUpViewModel>(Layer.OpenedPopUps().back()->DataContext());
    }

    // The labels of the buttons that are on the screen, left to right.
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto* row : Layer.Object().GetComponentsInChildren<View<DialogButtonViewModel>>())
            labels.push_back(row->Object().GetComponentInChildren<Label>()->Text());
        return labels;
    }

    // Throws when no label matches, so that a wrong text ends the test here instead of letting it
    // go on without a tap.
    void TapLabel(const std::string& text) {
        for (const Label* label : Layer.Object().GetComponentsInChildren<Label>())
            if (label->Text() == text) return TapAt(ScreenBounds(label->Object())->Center());
        throw std::runtime_error("No label reads " + text);
    }

    // Layer is declared before Dialogs because members are initialised in this order, and Dialogs
    // is built from it.
    PopUps& Layer = Build(R"(<Canvas with="PopUps"/>)").GetOrAddComponent<PopUps>();
    GenericDialog Dialogs{Layer};
    std::vector<DialogButtons> Answers;
};

TEST_F(Dialog, ShowsItsButtonsInOrderAndReportsTheOnePressedOnce) {
    Texts.Table = {{"LOC_DIALOGBUTTON_OK", "Okay"}, {"LOC_DIALOGBUTTON_CANCEL", "Not now"}};
    // Flags joined with | carry no order, so the order on the screen is the dialog's own.
    Show(Cancel | Ok);
    EXPECT_THAT(Labels(), ElementsAre("Okay", "Not now"));

    TapLabel("Okay");
    RunSeconds(0.5);
    EXPECT_THAT(Answers, ElementsAre(Ok));
    EXPECT_THAT(Layer.OpenedPopUps(), IsEmpty());
    EXPECT_TRUE(Layer.Object().Children().empty());
}

TEST_F(Dialog, ClosedWithoutAButtonItAnswersCancelOnce) {
    for (const DialogButtons buttons : {None, Ok | Yes}) {
        Show(buttons, true);
        const auto dialog = Top();
        EXPECT_EQ(dialog->Buttons.size(), buttons == None ? 0u : 2u);
        dialog->Close();
        // No frame has run since the first Close, and this second one must not add another Cancel.
        dialog->Close();
        RunSeconds(0.5);
        // std::exchange empties Answers as it is read, so the next round starts from nothing.
        EXPECT_THAT(std::exchange(Answers, {}), ElementsAre(Cancel)) << EnumName(buttons);
    }
    EXPECT_THAT(Layer.OpenedPopUps(), IsEmpty());
}

TEST_F(Dialog, EachShowMakesANewOneOnTopAndClosingAllReportsNothing) {
    Show(Ok);
    const ViewBase* first = Layer.OpenedPopUps().front().Get();
    Show(Yes | No);
    ASSERT_EQ(Layer.OpenedPopUps().size(), 2u);
    EXPECT_EQ(Layer.OpenedPopUps().front().Get(), first);
    EXPECT_EQ(Layer.Object().Children().back(), &Layer.OpenedPopUps().back()->Object());

    // Unlike Close on a dialog's view model, which answers Cancel, CloseAll calls nobody back.
    Layer.CloseAll();
    RunFrames();
    EXPECT_THAT(Layer.OpenedPopUps(), IsEmpty());
    EXPECT_THAT(Answers, IsEmpty());
}

TEST_F(Dialog, AKindWithoutATemplateOpensNothing) {
    Logged.Allow("There is no template PopUps/None.");
    Layer.Open(PopUpType::None);
    EXPECT_THAT(Layer.OpenedPopUps(), IsEmpty());
    EXPECT_TRUE(Logged.Saw("PopUps/None"));
}

TEST(DialogButtonLabels, AreTheKeysOfTheirNames) {
    EXPECT_EQ(DialogButtonLabel(TryAgain), "LOC_DIALOGBUTTON_TRYAGAIN");
    EXPECT_EQ(DialogButtonLabel(CreateNewGroup), "LOC_DIALOGBUTTON_CREATENEWGROUP");
}

} // namespace
} // namespace vallowyn
