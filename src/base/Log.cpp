#include "base/Log.h"

#include <cstdio>

#include <fmt/format.h>

namespace vallowyn {
namespace {

bool echoToConsole = true;
bool tellingListeners = false;

void Write(const LogEntry& entry) {
    if (echoToConsole) std::fprintf(stderr, "%s\n", entry.Text.c_str());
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

std::string MessageOf(std::exception_ptr failure) {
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
