/*
 * Every logging function ends in Write, which prints the entry on standard error while the echo is
 * on and then raises LogWritten. ConsoleLineOf shapes only the printed line; listeners get the
 * entry with its text unchanged. Times come from the current frame loop, so under a stepped clock
 * the log shows stepped time.
 */
#include "base/Log.h"

#include <cstdio>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/text/DateTime.h"

namespace vallowyn {
namespace {

bool echoToConsole = true;
bool tellingListeners = false;

void Write(const LogEntry& entry) {
    if (echoToConsole) std::fputs(ConsoleLineOf(entry).c_str(), stderr);
    // A listener that logs comes back here while the flag is set: its line has been printed above
    // but is not raised, which would otherwise recurse without end.
    if (tellingListeners) return;

    tellingListeners = true;
    LogWritten().Raise(entry);
    tellingListeners = false;
}

} // namespace

void LogInfo(std::string text) {
    Write({LogSeverity::Information, std::move(text)});
}

void LogWarning(std::string text) {
    Write({LogSeverity::Warning, std::move(text)});
}

void LogError(std::string text) {
    Write({LogSeverity::Error, std::move(text)});
}

void LogStamped(LogSeverity severity, std::string line) {
    Write({severity, std::move(line), /*IsStamped=*/true});
}

void LogException(std::string_view what, std::exception_ptr failure) {
    LogError(fmt::format("{}: {}", what, MessageOf(failure)));
}

Event<LogEntry>& LogWritten() {
    // Never destroyed, so that it is safe to log during shutdown.
    static auto* const written = new Event<LogEntry>;
    return *written;
}

void EchoLogToConsole(bool echo) {
    echoToConsole = echo;
}

// Whoever reads standard error, a person or a tool, reads it a line at a time: a reply's body that comes with a
// failure stays on the failure's line.
std::string ConsoleLineOf(const LogEntry& entry) {
    // Indexed by the value of LogSeverity, so the order must match the enum's: Warning is 1 and
    // gives WARN.
    static constexpr const char* Levels[] = {"INFO", "WARN", "ERROR"};
    std::string line =
        entry.IsStamped ? entry.Text
                        : fmt::format("{} [{}] {}", LogTimeNow(), Levels[static_cast<int>(entry.Severity)], entry.Text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::string oneLine;
    oneLine.reserve(line.size() + 1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        // Skips the first half of a CRLF pair so that the pair gives one separator: "a\r\nb\n"
        // loses its last newline above and becomes "a | b".
        if (line[at] == '\r' && at + 1 < line.size() && line[at + 1] == '\n') continue;
        if (line[at] == '\n' || line[at] == '\r') {
            oneLine += " | ";
        } else {
            oneLine += line[at];
        }
    }
    return oneLine + '\n';
}

std::string LogTimeNow() {
    const DateTime now = DateTime::FromUnixMilliseconds(FrameLoop::Current().WallTimeMs());
    return now.ToLocal().ToString("yyyy-MM-dd HH:mm:ss.fff");
}

std::string MessageOf(std::exception_ptr failure) {
    // Rethrowing is how the exception is read, and a null pointer must not be rethrown, so it
    // gives an empty message.
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace vallowyn
