#pragma once

#include "devtools/console/BugReport.h"

namespace vallowyn {

// The game's handler of problem reports: it stamps each report with the build and its environment, appends the
// player's diagnostics and tells telemetry, before the console keeps it. It works before the backend exists, and
// then says that the diagnostics are unavailable.
class CobbetBugReportHandler final : public BugReporterHandler {
public:
    static constexpr const char* DiagnosticsMarker = "\n\nDiagnostics: ";
    static constexpr const char* DiagnosticsUnavailable = "DiagnosticsUnavailable";

    void Submit(BugReport report, BugReportCompletion completion, BugReportProgress progress) override;
};

} // namespace vallowyn
