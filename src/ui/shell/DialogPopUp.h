#pragma once

#include <functional>
#include <string>

#include "contracts/ui/IDialog.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ComponentRegistry;

// What the dialog is opened with. The texts are localisation keys.
struct DialogPopUpState {
    std::string Title;
    std::string Content;
    DialogButtons Buttons = DialogButtons::None;
    std::function<void(DialogButtons)> ClickCallback;
    bool CanBeClosed = false;
};

// One button of a dialog.
struct DialogButton {
    std::string Text; // a localisation key
    std::string ColourHex;
    DialogButtons Button = DialogButtons::None;
    std::function<void(DialogButtons)> ClickCallback;
    bool IsDefault = false; // the answer that Enter gives
};

// The label key of a button: "LOC_DIALOGBUTTON_" and the button's name in capitals.
std::string DialogButtonLabel(DialogButtons button);

class DialogButtonViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<DialogButtonViewModel>& fields);

    void Set(const DialogButton& data);
    void Clicked() const;

    StringProperty ButtonText;
    StringProperty ButtonColorHex;
    BoolProperty IsDefault;

private:
    DialogButtons _currentButton = DialogButtons::None;
    std::function<void(DialogButtons)> _clickCallback;
};

// Asks the player something and reports the answer once: the button pressed, or Cancel for a dialog that was closed
// in any other way, even one without a Cancel button.
class DialogPopUpViewModel final : public UiViewModelWith<DialogPopUpState> {
public:
    static void Describe(Fields<DialogPopUpViewModel>& fields);

    StringProperty Content;
    BoolProperty CanBeClosed;
    ViewModelList<DialogButtonViewModel> Buttons;

private:
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    void ButtonClicked(DialogButtons clickedButton);
    void Report(DialogButtons button) const;

    bool _suppliedButtonIsPressed = false;
};

void RegisterDialogViews(ComponentRegistry& registry);

} // namespace vallowyn
