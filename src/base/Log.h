#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/reactive/Event.h"

namespace vallowyn {

enum class LogSeverity { Information, Warning, Error };

// One line of the engine's log, which the game's named loggers write to as well.
struct LogEntry {
    LogSeverity Severity;
    std::string Text;
    // The text gives its own time and level, as a named logger's lines do.
    bool IsStamped = false;
};

void LogInfo(std::string text);
void LogWarning(std::string text);
void LogError(std::string text);
void LogStamped(LogSeverity severity, std::string line);

// Logs "<what>: <the failure's message>" as an error.
void LogException(std::string_view what, std::exception_ptr failure = std::current_exception());

// Raised for every line, except those that a listener writes while it is being told of another.
Event<LogEntry>& LogWritten();

// Whether lines are also printed on standard error. They are, until a test or a tool says otherwise.
void EchoLogToConsole(bool echo);

// An entry as standard error shows it: on one line of its own, with the time and the level unless it gives them.
std::string ConsoleLineOf(const LogEntry& entry);

// The local time by the frame loop's clock, as the log's lines give it: "2026-12-29 14:08:20.123".
std::string LogTimeNow();

std::string MessageOf(std::exception_ptr failure);

} // namespace vallowyn
