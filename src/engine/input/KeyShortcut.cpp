/*
 * Registers the shortcut with the engine's input as it is enabled, withdraws it as it is disabled,
 * and describes its key as a field.
 */
#include "engine/input/KeyShortcut.h"

#include "base/reflect/Fields.h"
#include "engine/Engine.h"

namespace vallowyn {

void KeyShortcut::Describe(Fields<KeyShortcut>& fields) {
    fields.Field("key", &KeyShortcut::Key);
}

void KeyShortcut::OnEnabled() {
    GetEngine().GetInput().AddShortcut(*this);
}

void KeyShortcut::OnDisabled() {
    GetEngine().GetInput().RemoveShortcut(*this);
}

} // namespace vallowyn
