#pragma once

#include <functional>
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

    // The game may show the open sheet as a form of its own, and the console then draws none: it takes the
    // player's words, and hears whether the report was kept, and where, or why not.
    virtual bool HasReportSheet() const = 0;
    virtual void ShowReportSheetInGame() = 0;
    virtual void SubmitReport(std::string description,
                              std::function<void(bool isKept, const std::string& message)> completion) = 0;
    virtual void CancelReport() = 0;
};

} // namespace vallowyn
