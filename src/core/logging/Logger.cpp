/*
 * Filters log lines by one shared level, formats those that pass and hands them to the engine's
 * log. Lines with arguments or a failure are first turned into plain text and then take the same
 * path as plain messages. The level lives in the process's settings, while loggers made at run
 * time stay in a static map.
 */
#include "core/logging/Logger.h"

#include <map>
#include <optional>

#include "base/Log.h"
#include "base/Process.h"
#include "core/TypeName.h"

namespace vallowyn {
namespace {

struct LogSettings {
    LogLevel Level = LogLevel::ALL;
};

} // namespace

std::string Logger::Failure::Text() const {
    return _exception ? _exception->what() : MessageOf(_pointer);
}

// Relies on the order of LogLevel: at WARN, ERROR passes and INFO does not, and at OFF even FATAL
// is held back.
bool Logger::IsEnabled(LogLevel level) {
    return BrannochLogManager::Level() <= level;
}

void Logger::Write(LogLevel level, std::string_view message) const {
    if (!IsEnabled(level)) return;

    const LogSeverity severity = level >= LogLevel::ERROR  ? LogSeverity::Error
                                 : level == LogLevel::WARN ? LogSeverity::Warning
                                                           : LogSeverity::Information;
    LogStamped(severity, fmt::format("{} [{}] {} - {}", LogTimeNow(), level, _name, message));
}

// The level is checked before the failure's text is built, so a suppressed call costs no
// formatting.
void Logger::Write(LogLevel level, std::string_view message, const Failure& failure) const {
    if (IsEnabled(level)) Write(level, fmt::format("{} Exception:{}", message, failure.Text()));
}

void Logger::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) const {
    if (IsEnabled(level)) Write(level, fmt::vformat(format, arguments));
}

LogLevel BrannochLogManager::Level() {
    return Process::Get<LogSettings>().Level;
}

void BrannochLogManager::SetLogLevel(LogLevel level) {
    LogInfo(fmt::format("[BrannochLogManager] Logging level set to {}.", level));
    Process::Get<LogSettings>().Level = level;
}

void BrannochLogManager::SetLogLevel(std::string_view name) {
    const std::optional<int> level = EnumTableOf<LogLevel>().FindValue(name);
    if (!level) LogWarning(fmt::format("[BrannochLogManager] \"{}\" is no logging level.", name));
    SetLogLevel(level ? static_cast<LogLevel>(*level) : LogLevel::INFO);
}

// A Logger only views its name, so it is given the map's own key, which std::map never moves. The
// optional lets the entry, and thus that key, exist before its logger does.
const Logger& BrannochLogManager::GetLogger(const std::string& name) {
    // Classes keep their loggers in statics, so these outlive every reset of the process.
    static std::map<std::string, std::optional<Logger>> loggers;
    auto& [keptName, logger] = *loggers.try_emplace(name).first;
    if (!logger) logger.emplace(keptName.c_str());
    return *logger;
}

const Logger& BrannochLogManager::GetLogger(const std::type_info& type) {
    return GetLogger(ShortTypeName(type));
}

} // namespace vallowyn
