/*
 * Rounds doubles in two ways: to decimal places by scaling, and to significant digits by a trip
 * through decimal text.
 */
#include "base/math/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace vallowyn {
namespace {

// Writes a number as decimal text and reads it back.
template <class Number, class... Precision>
double ThroughText(Number value, Precision... precision) {
    // Without a precision, to_chars writes the shortest text that gives back the same float, so
    // 0.8f becomes 8e-01 and is read as the double 0.8.
    double result = value;
    if (!std::isfinite(value)) return result;
    char buffer[32];
    const char* end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, precision...).ptr;
    std::from_chars(buffer, end, result);
    return result;
}

double RoundAt(double value, int decimals, double (*round)(double)) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // If scaling overflows, the value is returned unrounded.
    return std::isfinite(scaled) ? round(scaled) / scale : value;
}

} // namespace

double RoundHalfEven(double value, int decimals) {
    return RoundAt(value, decimals, [](double scaled) { return std::nearbyint(scaled); });
}

double RoundHalfAway(double value, int decimals) {
    return RoundAt(value, decimals, [](double scaled) { return std::round(scaled); });
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

double Widen(float value) {
    return ThroughText(value);
}

double RoundSignificant(double value, int digits) {
    // The precision counts digits after the point, and scientific form has one before it: 12
    // digits need 11.
    return ThroughText(value, std::clamp(digits, 1, std::numeric_limits<double>::max_digits10) - 1);
}

double ScaleBy(double amount, float factor) {
    // 3 times 1.1 gives 3.3000000000000003, which becomes 3.3.
    return RoundSignificant(amount * Widen(factor));
}

} // namespace vallowyn
