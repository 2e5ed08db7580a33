/*
 * Fills the places of a format string with arguments held as text, integer, double or date.
 * FormatList copies plain characters and hands the inside of each pair of braces to FillPlace,
 * which picks the argument, lets it write itself by the pattern and pads the result. A malformed
 * place comes back as nothing, and FormatList turns that into a FormatError, so no partly filled
 * text is returned.
 */
#include "base/text/Format.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/math/Rounding.h"
#include "base/text/Numbers.h"
#include "base/text/Utf.h"

namespace vallowyn {
namespace {

// Limits the padding that one place can ask for, on either side.
constexpr int MaxWidth = 1000;

// Splits at the first mark; the second half is absent when there is none.
std::pair<std::string_view, std::optional<std::string_view>> CutAt(std::string_view text, char mark) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, at), text.substr(at + 1)};
}

// The text for what stands between a pair of braces, or nothing when that is malformed.
std::optional<std::string> FillPlace(std::string_view place, std::span<const FormatArgument> arguments) {
    // The pattern is cut off first, so that its own colons and commas survive: "0,8:HH:mm" gives
    // index 0, width 8 and the pattern "HH:mm".
    const auto [head, pattern] = CutAt(place, ':');
    const auto [indexText, widthText] = CutAt(head, ',');
    const std::optional<int> index = ParseInt(indexText);
    const std::optional<int> width = ParseInt(widthText.value_or("0"));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width < -MaxWidth || *width > MaxWidth) return std::nullopt;

    const std::string text = arguments[*index].Text(pattern.value_or(""));
    // Text longer than the width is kept whole. A negative width pads on the right, so -5 turns
    // "ab" into "ab" and three blanks.
    const std::string padding(std::max(std::abs(*width) - Utf16Length(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

} // namespace

FormatArgument::FormatArgument(std::string text) : _value(std::move(text)) {}
FormatArgument::FormatArgument(std::string_view text) : _value(std::string(text)) {}
// A null pointer becomes the empty text, since a std::string must not be built from one.
FormatArgument::FormatArgument(const char* text) : _value(std::string(text ? text : "")) {}
FormatArgument::FormatArgument(char character) : _value(std::string(1, character)) {}
FormatArgument::FormatArgument(bool flag) : FormatArgument(flag ? "True" : "False") {}
FormatArgument::FormatArgument(float number) : _value(Widen(number)) {}
FormatArgument::FormatArgument(double number) : _value(number) {}
FormatArgument::FormatArgument(const DateTime& time) : _value(time) {}

// Patterns shape numbers and dates; an argument stored as text, such as a flag, ignores them.
std::string FormatArgument::Text(std::string_view pattern) const {
    if (const auto* integer = std::get_if<std::int64_t>(&_value)) return IntegerText(*integer, pattern);
    if (const auto* number = std::get_if<double>(&_value)) return NumberText(*number, pattern);
    if (const auto* time = std::get_if<DateTime>(&_value)) {
        return time->ToString(pattern.empty() ? "MM/dd/yyyy HH:mm:ss" : pattern);
    }
    return std::get<std::string>(_value);
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (format.substr(i + 1).starts_with(c)) {
            // Doubled braces are tested before places, so "{{{0}}}" with 5 gives "{5}".
            text += format[++i];
        } else {
            const std::size_t closing = format.find('}', i);
            // A lone closing brace, or an opening one without a partner, leaves `filled` empty and
            // ends in the exception.
            const bool isPlace = c == '{' && closing != std::string_view::npos;
            const auto filled = isPlace ? FillPlace(format.substr(i + 1, closing - i - 1), arguments) : std::nullopt;
            if (!filled) {
                throw FormatError(
                    fmt::format("The format \"{}\" does not fit {} arguments.", format, arguments.size()));
            }
            text += *filled;
            i = closing;
        }
    }
    return text;
}

} // namespace vallowyn
