#pragma once

#include <string>

namespace vallowyn {

// The in-game debug console, as the rest of the game sees it. It is in the locator wherever the shell has one.
class IDebugConsole {
public:
    virtual ~IDebugConsole() = default;

    // Asks for the entry code first, if the console has one.
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;

    // Opens the problem-report sheet, with a screenshot of this moment.
    virtual void ShowReportSheet(const std::string& description) = 0;
};

} // namespace vallowyn
