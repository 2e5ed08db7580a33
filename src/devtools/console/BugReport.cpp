/*
 * Writes a problem report to disk and tells the sender how it went. Submit passes the report to
 * the archive, which puts a text file and, if there is one, a picture under the same stem in the
 * profile's reports folder. The text file decides the outcome: a picture that fails to save costs
 * a warning, not the report.
 */
#include "devtools/console/BugReport.h"

#include <fstream>

#include "base/Log.h"

namespace vallowyn {
namespace {

// A file name of the moment, which sorts as the moments do: "2026-01-05 12:00:00.000" gives "2026-01-05_12-00-00-000".
std::string FileStem(const std::string& takenAt) {
    std::string stem = "report_" + takenAt;
    for (char& character : stem)
        if (character == ' ')
            character = '_';
        else if (character == ':' || character == '.')
            character = '-';
    return stem;
}

} // namespace

std::optional<std::filesystem::path> BugReportArchive::Keep(const BugReport& report) const {
    if (!_host) return std::nullopt;
    const std::filesystem::path folder = _host->ProfileFolder() / "reports";
    std::error_code failure;
    // A folder that already exists is no failure, and with the error code a real one is answered
    // here instead of thrown.
    std::filesystem::create_directories(folder, failure);
    if (failure) return std::nullopt;

    const std::string stem = FileStem(report.TakenAt);
    const std::filesystem::path text = folder / (stem + ".txt");
    std::ofstream out(text, std::ios::binary | std::ios::trunc);
    out << "Application: " << report.ApplicationIdentifier << "\n"
        << "Taken at: " << report.TakenAt << " UTC\n"
        << "Screenshot: " << (report.Screenshot ? stem + ".png" : "none") << "\n\n"
        << report.UserDescription << "\n";
    // Flushing brings out a failed write before success is claimed. A file that never opened fails
    // here too, since the stream keeps its failed state.
    if (!out.flush()) return std::nullopt;
    if (report.Screenshot && !report.Screenshot->SaveAs(folder / (stem + ".png")))
        LogWarning("The report was kept without its screenshot, which could not be written.");
    return text;
}

// Everything runs before Submit returns, completion last. Either callback may be empty.
void BugReporterHandler::Submit(BugReport report, BugReportCompletion completion, BugReportProgress progress) {
    if (progress) progress(0);
    const std::optional<std::filesystem::path> kept = _archive ? _archive->Keep(report) : std::nullopt;
    if (progress) progress(1);
    if (completion) completion(kept.has_value(), kept ? kept->string() : "There is no folder to keep the report in.");
}

} // namespace vallowyn
