#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"
#include "core/tags/TagEventType.h"

namespace vallowyn {

// One value of a telemetry event. Integers and doubles stay numbers; everything else, floats included, becomes text.
class TelemetryValue {
public:
    using Variant = std::variant<std::monostate, std::int64_t, double, std::string>;

    TelemetryValue() = default;
    TelemetryValue(std::nullptr_t) {}
    TelemetryValue(double number) : _value(number) {}
    TelemetryValue(float number);
    TelemetryValue(bool flag);
    TelemetryValue(std::string text);
    TelemetryValue(std::string_view text);
    TelemetryValue(const char* text);
    TelemetryValue(const void*) = delete; // or any pointer would pass for a flag

    template <std::integral Integer>
    TelemetryValue(Integer number) : _value(static_cast<std::int64_t>(number)) {}

    template <NamedEnum Enum>
    TelemetryValue(Enum value) : TelemetryValue(EnumName(value)) {}

    template <class T>
        requires requires(const T& value) { value.ToString(); }
    TelemetryValue(const T& value) : TelemetryValue(value.ToString()) {}

    template <class T>
    TelemetryValue(const std::optional<T>& value) : TelemetryValue(value ? TelemetryValue(*value) : TelemetryValue()) {}

    const Variant& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    // The empty text for null.
    std::string Text() const;

    bool operator==(const TelemetryValue&) const = default;

private:
    Variant _value;
};

using TelemetryPayload = OrderedMap<std::string, TelemetryValue>;

// An event's name and the named values that go with it.
struct TelemetryEvent {
    explicit TelemetryEvent(std::string name, TelemetryPayload payload = {});
    explicit TelemetryEvent(TagEvent name, TelemetryPayload payload = {});

    std::string Name;
    TelemetryPayload Payload;
};

// Sends what happens in the game to analytics, and a few events to attribution. Nothing is reported back.
//
//     _telemetry.LogTelemetry(TagEvent::ResourceAdded, {{"Id", id}, {"Amount", amount}, {"Context", context}});
class TelemetryAPI {
public:
    virtual ~TelemetryAPI() = default;

    virtual void LogTelemetry(const TelemetryEvent& telemetry) = 0;
    virtual void LogAttributionEvent(const TelemetryEvent& telemetry) = 0;

    void LogTelemetry(TagEvent name, TelemetryPayload payload = {});
};

} // namespace vallowyn
