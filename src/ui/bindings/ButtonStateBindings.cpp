/*
 * Turns one flag into the look of a button and, for some bindings, into whether it can be used.
 * Describe pairs template field names with members, on top of what TargetBinding describes, and
 * Show reads those members to paint the state. The Show methods here keep nothing between calls:
 * they pick from a pair of values each time, so a flag that goes back brings the earlier look
 * back.
 */
#include "ui/bindings/ButtonStateBindings.h"

namespace vallowyn {

void ButtonInteractableBinding::Describe(Fields<ButtonInteractableBinding>& fields) {
    fields.Base<TargetBinding>().Field("inverted", &ButtonInteractableBinding::Inverted);
}

void DisableButtonBinding::Describe(Fields<DisableButtonBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("text", &DisableButtonBinding::Text)
        .Field("changeTextColor", &DisableButtonBinding::ChangeTextColor)
        .Field("enabledButtonSprite", &DisableButtonBinding::EnabledButtonSprite)
        .Field("disabledButtonSprite", &DisableButtonBinding::DisabledButtonSprite)
        .Field("enabledFontColor", &DisableButtonBinding::EnabledFontColor)
        .Field("disabledFontColor", &DisableButtonBinding::DisabledFontColor);
}

// The sprite and the text colour are optional steps. A button without a target image skips the
// first, and a missing Text or ChangeTextColor being off skips the second.
void DisableButtonBinding::Show(Button& button, bool isEnabled) {
    button.SetInteractable(isEnabled);
    if (Image* image = button.TargetImage()) image->SetSprite(isEnabled ? EnabledButtonSprite : DisabledButtonSprite);
    if (ChangeTextColor && Text) Text->SetColor(isEnabled ? EnabledFontColor : DisabledFontColor);
}

// The field named "image" fills Mark, not the button's own target image, which Show colours
// separately.
void ToggleButtonBinding::Describe(Fields<ToggleButtonBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("image", &ToggleButtonBinding::Mark)
        .Field("text", &ToggleButtonBinding::Text)
        .Field("changeText", &ToggleButtonBinding::ChangeText)
        .Field("onButtonColor", &ToggleButtonBinding::OnButtonColor)
        .Field("offButtonColor", &ToggleButtonBinding::OffButtonColor)
        .Field("onFontColor", &ToggleButtonBinding::OnFontColor)
        .Field("offFontColor", &ToggleButtonBinding::OffFontColor)
        .Field("onText", &ToggleButtonBinding::OnText)
        .Field("offText", &ToggleButtonBinding::OffText);
}

void ToggleButtonBinding::Show(Button& button, bool isOn) {
    if (Mark) Mark->Object().SetActive(isOn);
    if (Image* image = button.TargetImage()) image->SetColor(isOn ? OnButtonColor : OffButtonColor);
    // The label is needed even when ChangeText is off, since its colour follows the flag either
    // way.
    Text->SetColor(isOn ? OnFontColor : OffFontColor);
    if (ChangeText) Text->SetText(isOn ? OnText : OffText);
}

void ToggleSceneObjectButtonBinding::Describe(Fields<ToggleSceneObjectButtonBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("onTransform", &ToggleSceneObjectButtonBinding::OnTransform)
        .Field("offTransform", &ToggleSceneObjectButtonBinding::OffTransform)
        .Field("inverted", &ToggleSceneObjectButtonBinding::Inverted);
}

void ToggleSceneObjectButtonBinding::Show(Button& button, bool value) {
    // Inverted flips the flag: true with Inverted set gives false, so OffTransform is the one
    // shown.
    const bool isOn = value != Inverted;
    OnTransform->SetActive(isOn);
    OffTransform->SetActive(!isOn);
    // The target image moves to the face just switched on, so the button no longer points into the
    // hidden one.
    button.SetTargetImage((isOn ? OnTransform : OffTransform)->GetComponentInChildren<Image>());
}

} // namespace vallowyn
