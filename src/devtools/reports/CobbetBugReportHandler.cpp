/*
 * Adds the build and the player's diagnostics to a bug report, copies the resulting text to
 * telemetry when that service exists, and passes the report on to the base handler.
 */
#include "devtools/reports/CobbetBugReportHandler.h"

#include <fmt/format.h>

#include "contracts/backend/IBackendManager.h"
#include "core/config/GameConfig.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// The configuration is read on first use; a build without one sends its reports unstamped.
std::string BuildStamp() {
    try {
        const GameConfig& config = GameConfig::Get();
        return fmt::format("BrannochVersion:{}:{}", config.GetEnvironment(), config.ApplicationVersion);
    } catch (const std::exception&) {
        // A configuration that fails to load gives an empty stamp, so the failure does not stop
        // the report.
        return {};
    }
}

std::string PlayerDiagnostics() {
    const auto* backend = ServiceLocator::Get<IBackendManager>();
    std::string diagnostics = backend ? backend->GetPlayerDiagnostics() : std::string();
    // A missing backend and one that returns empty text end the same way, with the fixed notice in
    // place of diagnostics.
    return diagnostics.empty() ? CobbetBugReportHandler::DiagnosticsUnavailable : diagnostics;
}

} // namespace

void CobbetBugReportHandler::Submit(BugReport report, BugReportCompletion completion, BugReportProgress progress) {
    report.ApplicationIdentifier = BuildStamp();
    report.UserDescription += DiagnosticsMarker + PlayerDiagnostics();
    if (auto* telemetry = ServiceLocator::Get<TelemetryAPI>())
        telemetry->LogTelemetry(TagEvent::BugReport, {{"SubmitFeedback", report.UserDescription}});
    // The report is moved away here, so telemetry has to read the description before this call.
    BugReporterHandler::Submit(std::move(report), std::move(completion), std::move(progress));
}

} // namespace vallowyn
