#pragma once

#include <memory>
#include <optional>
#include <string>

#include "contracts/backend/IDebugConsole.h"
#include "devtools/console/BugReport.h"
#include "devtools/console/ConsoleLog.h"
#include "devtools/console/OptionRegistry.h"

namespace vallowyn {

// The in-game debug console: its tabs of options, the log, and the problem-report sheet. There is one per process,
// and it outlives every run; the shell draws it and the game fills it.
class DebugConsole final : public IDebugConsole {
public:
    DebugConsole();

    // The current process's console.
    static DebugConsole& Current();

    OptionRegistry& Options() { return _options; }
    ConsoleLog& Log() { return _log; }

    // The shell, or null when there is none. It must outlive its use here.
    void SetHost(IConsoleHost* host);
    void SetBugReportHandler(std::unique_ptr<BugReporterHandler> handler);
    BugReporterHandler& GetBugReportHandler() { return *_handler; }

    // A code that the panel asks for before it opens; none by default.
    void SetEntryCode(std::optional<std::string> code) { _entryCode = std::move(code); }
    bool IsAskingForEntryCode() const { return _isAskingForEntryCode; }
    // Answers whether the code was right, and then opens the panel.
    bool EnterCode(const std::string& code);

    void ShowPanel() override;
    void HidePanel() override;
    void TogglePanel();
    bool IsPanelShown() const { return _isPanelShown; }

    // The sheet takes its screenshot now, before it covers the screen.
    void ShowReportSheet(const std::string& description) override;
    // The sheet that the console draws: none while the game shows it.
    BugReport* ReportSheet() { return _sheet && !_isSheetInGame ? &*_sheet : nullptr; }
    bool HasReportSheet() const override { return _sheet.has_value(); }
    void ShowReportSheetInGame() override { _isSheetInGame = _sheet.has_value(); }
    void CancelReport() override { _sheet.reset(); }
    // Hands the sheet to the handler and closes it. The last outcome stays for the sheet to show.
    void SubmitReport();
    void SubmitReport(std::string description,
                      std::function<void(bool isKept, const std::string& message)> completion) override;
    const std::string& LastSubmission() const { return _lastSubmission; }

    // The frame-capture overlay's texts while a tool runs, which must outlive their use here; null otherwise.
    void SetFrameStats(const FrameStats* stats) { _frameStats = stats; }
    const FrameStats* GetFrameStats() const { return _frameStats; }
    FrameTimings LatestFrameTimings() const { return _host ? _host->LatestFrameTimings() : FrameTimings{}; }

private:
    OptionRegistry _options;
    ConsoleLog _log;
    IConsoleHost* _host = nullptr;
    BugReportArchive _archive;
    std::unique_ptr<BugReporterHandler> _handler;
    std::optional<BugReport> _sheet;
    std::string _lastSubmission;
    const FrameStats* _frameStats = nullptr;
    std::optional<std::string> _entryCode;
    bool _isUnlocked = false;
    bool _isAskingForEntryCode = false;
    bool _isPanelShown = false;
    bool _isSheetInGame = false;
};

} // namespace vallowyn
