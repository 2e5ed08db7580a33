#pragma once

#include "engine/controls/Control.h"

namespace vallowyn {

// Raises an event when it is tapped while available.
class Button : public Control {
public:
    static void Describe(Fields<Button>& fields);

    Event<> Clicked;

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace vallowyn
