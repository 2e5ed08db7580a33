/*
 * Turns each analytics, attribution and error report into one JSON record in its service's own
 * journal, stamped with the user id known at the time of the call. A report made before a user id
 * is set carries an empty one. Analytics events can be switched off; the other reports are
 * recorded regardless.
 */
#include "sdk/local/LocalReporting.h"

#include <type_traits>
#include <variant>

#include "sdk/local/LocalDevice.h"

namespace vallowyn {
namespace {

// The lambda is compiled for every alternative of the variant, so a new alternative must convert
// to JsonValue or get a branch of its own.
JsonValue JsonOf(const AnalyticsParameter& parameter) {
    const auto convert = []<class T>(const T& value) -> JsonValue {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return nullptr;
        } else {
            return value;
        }
    };
    return std::visit(convert, parameter.Value);
}

} // namespace

LocalAnalytics::LocalAnalytics(Profile& profile)
    : _journal(profile, "analytics"), _instanceId(KeptRandomIdentifier(profile, "analytics-id")) {}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!_isEnabled) return;
    JsonObject values;
    for (const AnalyticsParameter& parameter : parameters) values[parameter.Name] = JsonOf(parameter);
    _journal.Record(name, {{"user", _userId}, {"values", values}});
}

void LocalAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    JsonObject texts;
    for (const auto& [key, text] : values) texts[key] = text;
    _journal.Record(name, {{"user", _userId}, {"values", texts}});
}

void LocalAttribution::SetUninstallToken(const std::string& token) {
    _journal.Record("UninstallToken", {{"user", _userId}, {"token", token}});
}

void LocalCrashReporter::RecordNonFatal(const std::string& message, const std::string& stackTrace) {
    // Every report repeats all custom keys set so far, each with its latest value.
    _journal.Record("NonFatal", {{"user", _userId}, {"message", message}, {"stackTrace", stackTrace}, {"keys", _keys}});
}

} // namespace vallowyn
