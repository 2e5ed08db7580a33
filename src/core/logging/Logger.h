#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(LogLevel, ALL, DEBUG, INFO, WARN, ERROR, FATAL, OFF);

// Anything but a failure, which is appended to a message rather than filled into it.
template <class T>
concept LogArgument = !std::derived_from<T, std::exception> && !std::same_as<T, std::exception_ptr>;

// Writes one class's lines to the engine's log. A call below the log level formats nothing.
//
//     constexpr Logger MergeServiceLog("MergeService");   // named after its file: files are compiled in batches
//
//     MergeServiceLog.Warn("No object {} in cell {}.", id, index);
//     MergeServiceLog.Info(text);                         // a lone text is written as it is, braces and all
//     MergeServiceLog.Error("The save failed.", failure); // an exception or an exception_ptr
class Logger {
public:
    template <class... Arguments>
    using Format = fmt::format_string<const Arguments&...>;

    // A failure that goes with a message.
    class Failure {
    public:
        Failure(const std::exception& exception) : _exception(&exception) {}
        Failure(std::exception_ptr pointer) : _pointer(std::move(pointer)) {}
        std::string Text() const;

    private:
        const std::exception* _exception = nullptr;
        std::exception_ptr _pointer;
    };

    // The name is not copied; a logger with a made-up name comes from BrannochLogManager.
    constexpr explicit Logger(const char* name) : _name(name) {}

    std::string_view Name() const { return _name; }
    static bool IsEnabled(LogLevel level);

    static bool IsDebugEnabled() { return IsEnabled(LogLevel::DEBUG); }
    void Debug(std::string_view message) const { Write(LogLevel::DEBUG, message); }
    void Debug(std::string_view message, const Failure& failure) const { Write(LogLevel::DEBUG, message, failure); }
    template <LogArgument First, class... Rest>
    void Debug(Format<First, Rest...> format, const First& first, const Rest&... rest) const {
        WriteFormatted(LogLevel::DEBUG, format, fmt::make_format_args(first, rest...));
    }

    static bool IsInfoEnabled() { return IsEnabled(LogLevel::INFO); }
    void Info(std::string_view message) const { Write(LogLevel::INFO, message); }
    void Info(std::string_view message, const Failure& failure) const { Write(LogLevel::INFO, message, failure); }
    template <LogArgument First, class... Rest>
    void Info(Format<First, Rest...> format, const First& first, const Rest&... rest) const {
        WriteFormatted(LogLevel::INFO, format, fmt::make_format_args(first, rest...));
    }

    static bool IsWarnEnabled() { return IsEnabled(LogLevel::WARN); }
    void Warn(std::string_view message) const { Write(LogLevel::WARN, message); }
    void Warn(std::string_view message, const Failure& failure) const { Write(LogLevel::WARN, message, failure); }
    template <LogArgument First, class... Rest>
    void Warn(Format<First, Rest...> format, const First& first, const Rest&... rest) const {
        WriteFormatted(LogLevel::WARN, format, fmt::make_format_args(first, rest...));
    }

    static bool IsErrorEnabled() { return IsEnabled(LogLevel::ERROR); }
    void Error(std::string_view message) const { Write(LogLevel::ERROR, message); }
    void Error(std::string_view message, const Failure& failure) const { Write(LogLevel::ERROR, message, failure); }
    template <LogArgument First, class... Rest>
    void Error(Format<First, Rest...> format, const First& first, const Rest&... rest) const {
        WriteFormatted(LogLevel::ERROR, format, fmt::make_format_args(first, rest...));
    }

    static bool IsFatalEnabled() { return IsEnabled(LogLevel::FATAL); }
    void Fatal(std::string_view message) const { Write(LogLevel::FATAL, message); }
    void Fatal(std::string_view message, const Failure& failure) const { Write(LogLevel::FATAL, message, failure); }
    template <LogArgument First, class... Rest>
    void Fatal(Format<First, Rest...> format, const First& first, const Rest&... rest) const {
        WriteFormatted(LogLevel::FATAL, format, fmt::make_format_args(first, rest...));
    }

private:
    void Write(LogLevel level, std::string_view message) const;
    void Write(LogLevel level, std::string_view message, const Failure& failure) const;
    void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) const;

    std::string_view _name;
};

// Keeps the one level that all loggers follow, which is ALL until it is set, and makes loggers at run time.
class BrannochLogManager {
public:
    static constexpr const char* LogLevelSettingKey = "LogLevel";

    static LogLevel Level();
    static void SetLogLevel(LogLevel level);
    // A text that is not exactly a level's name is reported, and gives INFO.
    static void SetLogLevel(std::string_view name);

    // The same name always gives the same logger. That of a type is named after it, without its namespace.
    static const Logger& GetLogger(const std::string& name);
    static const Logger& GetLogger(const std::type_info& type);

    template <class T>
    static const Logger& GetLogger() {
        return GetLogger(typeid(T));
    }
};

} // namespace vallowyn
