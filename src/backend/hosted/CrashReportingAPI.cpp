/*
 * Hands the crash reporter a user id and three device sizes, then turns logged errors into
 * non-fatal reports, in that order, so that reports made from here already carry the user and the
 * device.
 */
#include "backend/hosted/CrashReportingAPI.h"

#include "base/Log.h"
#include "sdk/CrashReporter.h"
#include "sdk/Device.h"

namespace vallowyn {

CrashReportingAPI::CrashReportingAPI(ICrashReporter& reporter, const IDevice& device, const std::string& userId) {
    const DeviceFacts facts = device.Facts();
    reporter.SetUserId(userId);
    reporter.SetCustomKey("System Memory Size", std::to_string(facts.SystemMemoryMb));
    reporter.SetCustomKey("Graphics Memory Size", std::to_string(facts.GraphicsMemoryMb));
    reporter.SetCustomKey("Max Texture Size", std::to_string(facts.MaxTextureSize));

    // A line of the log names its logger, but carries no stack.
    LogWritten().Subscribe(*this, [&reporter](const LogEntry& entry) {
        // Entries of other severities are dropped. The lambda keeps the reporter by reference, so
        // the reporter has to outlive this scope.
        if (entry.Severity == LogSeverity::Error) reporter.RecordNonFatal("[HANDLED] " + entry.Text, {});
    });
}

} // namespace vallowyn
