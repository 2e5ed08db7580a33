/*
 * Stores the values of telemetry events as null, number or text, and turns them back into text.
 * Logging by TagEvent builds a TelemetryEvent under the enum's name and passes it to the virtual
 * overload.
 */
#include "core/telemetry/Telemetry.h"

#include <utility>

#include "base/text/Numbers.h"

namespace vallowyn {

// Widened to a double, 0.1F would read 0.10000000149011612, so the text is made from the float
// itself.
TelemetryValue::TelemetryValue(float number) : _value(ShortestText(number)) {}

TelemetryValue::TelemetryValue(bool flag) : TelemetryValue(flag ? "True" : "False") {}

TelemetryValue::TelemetryValue(std::string text) : _value(std::move(text)) {}

TelemetryValue::TelemetryValue(std::string_view text) : _value(std::string(text)) {}

TelemetryValue::TelemetryValue(const char* text) {
    // A null pointer leaves the value null, while "" is stored as an empty text. Text() gives the
    // same for both, but IsNull() tells them apart.
    if (text) _value = std::string(text);
}

std::string TelemetryValue::Text() const {
    if (const auto* integer = std::get_if<std::int64_t>(&_value)) return std::to_string(*integer);
    if (const auto* number = std::get_if<double>(&_value)) return ShortestText(*number);
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    return {};
}

TelemetryEvent::TelemetryEvent(std::string name, TelemetryPayload payload)
    : Name(std::move(name)), Payload(std::move(payload)) {}

TelemetryEvent::TelemetryEvent(TagEvent name, TelemetryPayload payload)
    : TelemetryEvent(EnumName(name), std::move(payload)) {}

void TelemetryAPI::LogTelemetry(TagEvent name, TelemetryPayload payload) {
    LogTelemetry(TelemetryEvent(name, std::move(payload)));
}

} // namespace vallowyn
