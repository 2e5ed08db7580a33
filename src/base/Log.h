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
};

void LogInfo(std::string text);
void LogWarning(std::string text);
void LogError(std::string text);

// Logs "<what>: <the failure's message>" as an error.
void LogException(std::string_view what, std::exception_ptr failure = std::current_exception());

// Raised for every line, except those that a listener writes while it is being told of another.
Event<LogEntry>& LogWritten();

// Whether lines are also printed on standard error. They are, until a test or a tool says otherwise.
void EchoLogToConsole(bool echo);

std::string MessageOf(std::exception_ptr failure);

} // namespace vallowyn
