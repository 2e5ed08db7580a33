/*
 * Passes a click on as the Clicked event, if the button is active, enabled and interactable at
 * that moment.
 */
#include "engine/controls/Button.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void Button::Describe(Fields<Button>& fields) {
    fields.Base<Control>().Field("onClick", &Button::Clicked);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) Clicked.Raise();
}

} // namespace vallowyn
