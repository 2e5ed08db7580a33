#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "base/reflect/Enum.h"
#include "base/text/DateTime.h"

namespace vallowyn {

// A format is malformed, or asks for an argument that it was not given.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value for a format: a text, a number, a flag ("True"), an enum (by name), a date, something with ToString(), or
// an optional one of these (the empty text when absent).
class FormatArgument {
public:
    FormatArgument(std::string text);
    FormatArgument(std::string_view text);
    FormatArgument(const char* text);
    FormatArgument(char character);
    FormatArgument(bool flag);
    FormatArgument(float number);
    FormatArgument(double number);
    FormatArgument(const DateTime& time);

    template <std::integral Integer>
    FormatArgument(Integer number) : _value(static_cast<std::int64_t>(number)) {}

    template <NamedEnum Enum>
    FormatArgument(Enum value) : FormatArgument(EnumName(value)) {}

    template <class T>
        requires requires(const T& value) { value.ToString(); }
    FormatArgument(const T& value) : FormatArgument(value.ToString()) {}

    template <class T>
    FormatArgument(const std::optional<T>& value) : FormatArgument(value ? FormatArgument(*value) : "") {}

    std::string Text(std::string_view pattern = {}) const;

private:
    std::variant<std::string, std::int64_t, double, DateTime> _value;
};

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

// Fills in a format that comes from data, such as a localised text: Format("{0}h, {1:00}m", 2, 5) is "2h, 05m".
// A place is {index}, {index,width} or {index:pattern}, with the patterns of NumberText and DateTime::ToString;
// {{ and }} are braces. Throws FormatError.
template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
    return FormatList(format, std::initializer_list<FormatArgument>{FormatArgument(arguments)...});
}

} // namespace vallowyn
