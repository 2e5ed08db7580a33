#pragma once

#include <any>
#include <functional>

#include "base/reflect/Enum.h"

namespace vallowyn {

// Each name is also that of the pop-up's template.
VALLOWYN_ENUM(PopUpType, None, DialogPopUp, TermsAndPolicyPopUp, SimulationSheetPopUp);

// The state of the terms-and-policy pop-up.
struct CallbackDialogState {
    std::function<void()> OnConfirmButtonClicked;
};

// Small modal views over everything else. Each opening makes a new one, which destroys itself when it closes.
class IPopUps {
public:
    virtual ~IPopUps() = default;

    virtual void Open(PopUpType popUpType, std::any state = {}) = 0;
    virtual void CloseAll() = 0;
};

} // namespace vallowyn
