/*
 * Runs the console's state: the panel behind its optional entry code, and one report sheet at a
 * time. A sheet is opened with its time and screenshot, then moved out to the handler, which keeps
 * it through the archive that the console owns. Both the constructor and SetBugReportHandler must
 * give the handler that archive.
 */
#include "devtools/console/DebugConsole.h"

#include "base/Process.h"
#include "base/text/DateTime.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

DebugConsole::DebugConsole() : _handler(std::make_unique<BugReporterHandler>()) {
    _handler->UseArchive(&_archive);
}

DebugConsole& DebugConsole::Current() {
    return Process::Get<DebugConsole>();
}

void DebugConsole::SetHost(IConsoleHost* host) {
    _host = host;
    // Assigned in place, so the pointer that the handler already holds now reaches the new host.
    _archive = BugReportArchive(host);
}

void DebugConsole::SetBugReportHandler(std::unique_ptr<BugReporterHandler> handler) {
    // Null brings back the console's own handler, so _handler is never null when a report is
    // submitted.
    _handler = handler ? std::move(handler) : std::make_unique<BugReporterHandler>();
    _handler->UseArchive(&_archive);
}

bool DebugConsole::EnterCode(const std::string& code) {
    // With no code set this answers false, though ShowPanel then opens the panel without asking.
    // Once unlocked, hiding the panel does not lock it again.
    if (!_entryCode || code != *_entryCode) return false;
    _isUnlocked = true;
    _isAskingForEntryCode = false;
    _isPanelShown = true;
    return true;
}

void DebugConsole::ShowPanel() {
    if (_entryCode && !_isUnlocked) {
        _isAskingForEntryCode = true;
        return;
    }
    _isPanelShown = true;
}

void DebugConsole::HidePanel() {
    _isPanelShown = false;
    _isAskingForEntryCode = false;
}

void DebugConsole::TogglePanel() {
    if (_isPanelShown || _isAskingForEntryCode)
        HidePanel();
    else
        ShowPanel();
}

void DebugConsole::ShowReportSheet(const std::string& description) {
    BugReport report;
    report.UserDescription = description;
    report.TakenAt =
        DateTime::FromUnixMilliseconds(TimeHelper::CurrentUTCTimeInMilliseconds()).ToString("yyyy-MM-dd HH:mm:ss.fff");
    if (_host) report.Screenshot = _host->TakeScreenshot();
    _sheet = std::move(report);
    // Clears what the previous sheet may have left, so a new sheet is the console's to draw until
    // the game claims it.
    _isSheetInGame = false;
}

void DebugConsole::SubmitReport() {
    if (!_sheet) return;
    BugReport report = std::move(*_sheet);
    // Moving from the sheet leaves the optional filled, so it is reset explicitly. Doing so before
    // Submit lets a completion that runs inside it find the sheet closed, or open another that
    // stays.
    _sheet.reset();
    _handler->Submit(std::move(report),
                     [this](bool isSubmitted, const std::string& message) {
                         _lastSubmission = isSubmitted ? "Kept in " + message : "Not kept: " + message;
                     },
                     {});
}

// The outcome goes to the caller's completion alone; LastSubmission keeps its earlier text.
void DebugConsole::SubmitReport(std::string description,
                                std::function<void(bool isKept, const std::string& message)> completion) {
    if (!_sheet) {
        if (completion) completion(false, "There is no report to keep.");
        return;
    }
    _sheet->UserDescription = std::move(description);
    BugReport report = std::move(*_sheet);
    _sheet.reset();
    _handler->Submit(std::move(report), std::move(completion), {});
}

} // namespace vallowyn
