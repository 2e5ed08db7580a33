/*
 * Reads numbers from text and writes them by pattern, without using the locale. Parsing goes
 * through ParseNumber, which accepts a text only as a whole. Writing by a decimal pattern has two
 * halves that meet in LayOut: DigitsOf turns the value into decimal digits, and LayoutOf turns the
 * pattern into a NumberLayout. Hexadecimal patterns, empty patterns and values that are not finite
 * branch off before that.
 */
#include "base/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "base/math/Rounding.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = TrimView(text);
    // from_chars does not take a plus, so it is removed here. "+-5" keeps its plus and fails,
    // where it would otherwise read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // from_chars stops quietly at the first character it cannot use, hence the test of `end`. It
    // also reads "nan" and "inf", which isfinite turns away.
    if (error != std::errc() || end != text.end() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// A number as decimal digits, so that rounding acts on what a reader sees and not on binary noise.
struct DecimalDigits {
    // The value is 0.Digits times ten to the power of Point: 12.5 is "125" with Point 2, and 0.05
    // is "5" with Point -1.
    bool IsNegative = false;
    std::string Digits;
    int Point = 0; // how many digits stand before the decimal point; may lie outside the digits

    // Positions outside the digits read as 0, which supplies leading and trailing zeros without
    // storing them.
    char At(int index) const { return index >= 0 && index < std::ssize(Digits) ? Digits[index] : '0'; }

    // Rounds halves away from zero. 9.96 to one decimal keeps "99" and rounds up; both nines drop
    // off, so Digits becomes "1" and Point moves from 1 to 2, giving 10.0.
    void RoundTo(int decimals) {
        const int kept = Point + decimals;
        const bool roundsUp = At(kept) >= '5';
        Digits.resize(std::max(kept, 0), '0');
        if (!roundsUp) return;

        while (Digits.ends_with('9')) Digits.pop_back();
        if (Digits.empty()) {
            Digits = "1";
            ++Point;
        } else {
            ++Digits.back();
        }
    }
};

DecimalDigits DigitsOf(double value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest digits that read back as the value. So
    // 1.005 gives "1005" and rounds to 1.01, although the stored binary value lies slightly below
    // it. The value must be finite, or there is no exponent to parse.
    const char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr;
    const std::string_view text(buffer, end - buffer);
    const std::size_t exponent = text.find('e');
    return {value < 0, ReplaceAll(text.substr(0, exponent), ".", ""), *ParseInt(text.substr(exponent + 1)) + 1};
}

DecimalDigits DigitsOf(std::int64_t value) {
    // The sign is cut from the text because the lowest int64 has no positive counterpart to negate
    // to.
    const std::string digits = std::to_string(value).substr(value < 0 ? 1 : 0);
    return {value < 0, digits, static_cast<int>(digits.size())};
}

// What a pattern asks for.
struct NumberLayout {
    int MinWholeDigits = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool IsGrouped = false;
    std::string_view Prefix;
    // Prefix and Suffix can be views into the pattern, which must outlive the layout.
    std::string_view Suffix;
};

// The count of a pattern that is one of the given letters and up to two digits.
std::optional<int> CountAfter(std::string_view letters, std::string_view pattern, int usualCount) {
    if (pattern.empty() || pattern.size() > 3 || !ContainsIgnoreCase(letters, pattern.substr(0, 1))) return {};
    if (pattern.find_first_not_of("0123456789", 1) != std::string_view::npos) return {};
    // A letter alone has no digits to parse and takes the usual count, so "F" means "F2".
    return ParseInt(pattern.substr(1)).value_or(usualCount);
}

// The picture runs from the first of 0, # and the point to the first character that cannot belong
// to it; the rest is prefix and suffix. "+0.0%" gives "+", "0.0" and "%". A pattern without a
// picture becomes all prefix.
NumberLayout PictureLayout(std::string_view pattern) {
    const std::size_t start = std::min(pattern.find_first_of("0#."), pattern.size());
    const std::size_t end = std::min(pattern.find_first_not_of("0#.,", start), pattern.size());
    const std::string_view picture = pattern.substr(start, end - start);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(whole.size() + 1, picture.size()));
    return {.MinWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .MinDecimals = static_cast<int>(std::ranges::count(decimals, '0')),
            .MaxDecimals = static_cast<int>(decimals.size()),
            .IsGrouped = ContainsText(whole, ","),
            .Prefix = pattern.substr(0, start),
            .Suffix = pattern.substr(end)};
}

NumberLayout LayoutOf(std::string_view pattern) {
    if (const auto digits = CountAfter("D", pattern, 1)) return {std::max(*digits, 1)};
    if (const auto decimals = CountAfter("F", pattern, 2)) return {1, *decimals, *decimals};
    if (const auto decimals = CountAfter("N", pattern, 2)) return {1, *decimals, *decimals, true};
    if (const auto decimals = CountAfter("P", pattern, 2)) return {1, *decimals, *decimals, true, "", "%"};
    return PictureLayout(pattern);
}

std::string LayOut(DecimalDigits number, const NumberLayout& layout) {
    // A percent sign moves the point by two places before rounding: 0.5 under "P0" has Point 0,
    // then 2, and prints as 50%.
    if (ContainsText(layout.Prefix, "%") || ContainsText(layout.Suffix, "%")) number.Point += 2;
    number.RoundTo(layout.MaxDecimals);
    // Tested after rounding, so that -0.04 under "F1" prints as 0.0 without a minus.
    const bool isZero = number.Digits.find_first_not_of('0') == std::string::npos;

    std::string text = number.IsNegative && !isZero ? "-" : "";
    text += layout.Prefix;
    for (int left = std::max(isZero ? 0 : number.Point, layout.MinWholeDigits); left > 0; --left) {
        text += number.At(number.Point - left);
        // `left` still counts the digit just written, so 1234567 gets its commas at 7 and 4.
        if (layout.IsGrouped && left > 1 && left % 3 == 1) text += ',';
    }

    // Starts from the most decimals and drops trailing zeros down to the minimum: 1.5 under "0.##"
    // keeps one, and 2 loses the point as well.
    int decimals = layout.MaxDecimals;
    while (decimals > layout.MinDecimals && number.At(number.Point + decimals - 1) == '0') --decimals;
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.At(number.Point + i);
    return text.append(layout.Suffix);
}

} // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(TrimView(text), "true")) return true;
    if (EqualsIgnoreCase(TrimView(text), "false")) return false;
    return std::nullopt;
}

std::string ShortestText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Covers negative zero too, and keeps zero out of the scientific branch below.
    if (value == 0) return "0";

    const bool isPlain = std::abs(value) >= 1e-4 && std::abs(value) < 1e15;
    const auto notation = isPlain ? std::chars_format::fixed : std::chars_format::scientific;
    char buffer[32];
    return ToUpper({buffer, std::to_chars(buffer, std::end(buffer), value, notation).ptr});
}

std::string ShortestText(float value) {
    return ShortestText(Widen(value));
}

std::string NumberText(double value, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(value)) return ShortestText(value);
    if (CountAfter("X", pattern, 1)) return IntegerText(ToInt64(value), pattern);
    return LayOut(DigitsOf(value), LayoutOf(pattern));
}

std::string IntegerText(std::int64_t value, std::string_view pattern) {
    if (pattern.empty()) return std::to_string(value);
    if (const auto digits = CountAfter("X", pattern, 1)) {
        // Hexadecimal shows the two's complement bits, so -1 becomes sixteen f's.
        const std::string text = fmt::format("{:0{}x}", static_cast<std::uint64_t>(value), *digits);
        return pattern.starts_with('X') ? ToUpper(text) : text;
    }
    return LayOut(DigitsOf(value), LayoutOf(pattern));
}

} // namespace vallowyn
