#include "ui/shell/DialogPopUp.h"

#include <algorithm>
#include <vector>

#include "base/text/Strings.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

std::string DialogButtonLabel(DialogButtons button) {
    return "LOC_DIALOGBUTTON_" + ToUpper(EnumName(button));
}

void DialogButtonViewModel::Describe(Fields<DialogButtonViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("ButtonText", &DialogButtonViewModel::ButtonText)
        .Property("ButtonColorHex", &DialogButtonViewModel::ButtonColorHex)
        .Property("IsDefault", &DialogButtonViewModel::IsDefault)
        .Command("Clicked", &DialogButtonViewModel::Clicked);
}

void DialogButtonViewModel::Set(const DialogButton& data) {
    ButtonText.Set(data.Text);
    ButtonColorHex.Set(data.ColourHex);
    IsDefault.Set(data.IsDefault);
    _currentButton = data.Button;
    _clickCallback = data.ClickCallback;
}

void DialogButtonViewModel::Clicked() const {
    if (_clickCallback) _clickCallback(_currentButton);
}

void DialogPopUpViewModel::Describe(Fields<DialogPopUpViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Content", &DialogPopUpViewModel::Content)
        .Property("CanBeClosed", &DialogPopUpViewModel::CanBeClosed)
        .Property("Buttons", &DialogPopUpViewModel::Buttons);
}

// The buttons go in the order of their values, so Ok comes before Cancel.
void DialogPopUpViewModel::Initialize(const UserReadGuard&) {
    const DialogPopUpState& state = CurrentState();
    Title.Set(state.Title);
    Content.Set(state.Content);
    CanBeClosed.Set(state.CanBeClosed);

    std::vector<DialogButton> buttons;
    for (const DialogButtons button : EnumValues<DialogButtons>()) {
        if (button == DialogButtons::None || !HasFlag(state.Buttons, button)) continue;
        buttons.push_back({.Text = DialogButtonLabel(button),
                           .Button = button,
                           .ClickCallback = Guard([this](DialogButtons clicked) { ButtonClicked(clicked); })});
    }
    // Enter gives the first answer that goes ahead, or else the only one there is.
    const auto goesAhead = [](const DialogButton& button) {
        return button.Button != DialogButtons::Cancel && button.Button != DialogButtons::No;
    };
    if (const auto ahead = std::ranges::find_if(buttons, goesAhead); ahead != buttons.end())
        ahead->IsDefault = true;
    else if (buttons.size() == 1)
        buttons.front().IsDefault = true;
    Buttons.Set(buttons);
}

// The answer may close the dialog by itself, or everything with it.
void DialogPopUpViewModel::ButtonClicked(DialogButtons clickedButton) {
    if (_suppliedButtonIsPressed) return;
    _suppliedButtonIsPressed = true;
    Report(clickedButton);
    if (!HasScopeEnded()) Close();
}

// Once the dialog is on its way out, nothing more is reported: not a second close, nor a button pressed as it fades.
void DialogPopUpViewModel::IsClosing() {
    if (!std::exchange(_suppliedButtonIsPressed, true)) Report(DialogButtons::Cancel);
}

void DialogPopUpViewModel::Report(DialogButtons button) const {
    if (const auto callback = CurrentState().ClickCallback) callback(button);
}

void RegisterDialogViews(ComponentRegistry& registry) {
    registry.Add<View<DialogPopUpViewModel>>("DialogPopUpView");
    registry.Add<View<DialogButtonViewModel>>("DialogButtonView");
}

} // namespace vallowyn
