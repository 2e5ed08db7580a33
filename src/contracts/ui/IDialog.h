#pragma once

#include <functional>
#include <string>

#include "base/reflect/Enum.h"

namespace vallowyn {

// A button's label is the text of "LOC_DIALOGBUTTON_" and its name in capitals.
VALLOWYN_FLAGS(DialogButtons, None = 0, Ok = 1, Confirm = 2, Yes = 4, No = 8, Restart = 16, Cancel = 32, TryAgain = 64,
               CreateNewGroup = 128, SeeYouSoon = 256, Continue = 512, CloseGame = 1024);

// Puts a question or a notice in front of everything else.
class IDialog {
public:
    virtual ~IDialog() = default;

    // The title and the content are localisation keys. The callback hears which button was pressed; it may be empty,
    // and one that touches its giver must be guarded by it.
    virtual void Show(const std::string& title, const std::string& content, DialogButtons activeButtons,
                      std::function<void(DialogButtons)> callback, bool canBeClosed) = 0;
};

} // namespace vallowyn
