#pragma once

#include <string>

namespace vallowyn {

// Turns amounts into the short texts of counters and price tags.
struct NumberFormatter {
    // "999", "1.23K", "4.5M", then B, T, aa, ab... Decimals are cut, not rounded, so nobody seems richer than they are.
    // Anything below 1, and NaN, is "0".
    static std::string FormatNumberString(double value);

    // The nearest whole number, with halves going to the even one.
    static double FormatNumber(double value);
};

} // namespace vallowyn
