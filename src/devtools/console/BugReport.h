#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devtools/console/ConsoleHost.h"

namespace vallowyn {

// A problem report as the report sheet fills it in.
struct BugReport {
    std::string ApplicationIdentifier;
    std::string UserDescription;
    std::string TakenAt; // when the sheet opened, as UTC text
    std::shared_ptr<const IScreenshot> Screenshot;
};

// Told once, with whether the report was kept and where, or why not.
using BugReportCompletion = std::function<void(bool isSubmitted, const std::string& message)>;
// Told how far the submission is, from 0 to 1.
using BugReportProgress = std::function<void(float done)>;

// Where the console keeps reports: as a text and a picture in the player's folder.
class BugReportArchive {
public:
    explicit BugReportArchive(IConsoleHost* host = nullptr) : _host(host) {}

    // Answers the text file, or nothing when there is no folder or it cannot be written.
    std::optional<std::filesystem::path> Keep(const BugReport& report) const;

private:
    IConsoleHost* _host;
};

// Receives every report that anyone sends from the console. The game's own handler adds its stamp and diagnostics,
// and then hands the report on to this base, which is the console's own submission.
class BugReporterHandler {
public:
    virtual ~BugReporterHandler() = default;

    virtual void Submit(BugReport report, BugReportCompletion completion, BugReportProgress progress);

    // The console sets this when it takes the handler.
    void UseArchive(const BugReportArchive* archive) { _archive = archive; }

private:
    const BugReportArchive* _archive = nullptr;
};

} // namespace vallowyn
