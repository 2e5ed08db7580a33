#pragma once

#include "engine/input/PointerHandlers.h"

namespace vallowyn {

// Lets a key tap its object, as a desktop player expects Escape to close what is in front and Enter to take a
// dialog's default answer. The key reaches it only while nothing has the keyboard and a finger could tap it there:
// it is shown and nothing covers its middle. Of several such, the one enabled last takes it.
class KeyShortcut final : public Component {
public:
    static void Describe(Fields<KeyShortcut>& fields);

    InputKey Key = InputKey::Escape;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace vallowyn
