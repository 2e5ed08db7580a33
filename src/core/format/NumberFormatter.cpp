/*
 * Shortens an amount by writing it out as whole digits, cutting that text and adding a unit for
 * the thousands removed.
 */
#include "core/format/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/math/Rounding.h"
#include "base/text/Numbers.h"

namespace vallowyn {
namespace {

std::string UnitOf(std::size_t powerOfThousand) {
    constexpr std::array Named = {"", "K", "M", "B", "T"};
    if (powerOfThousand < Named.size()) return Named[powerOfThousand];
    // Power 5 gives "aa" and 31 gives "ba". The largest double has 309 digits, power 102, so two
    // letters are enough.
    const std::size_t beyond = powerOfThousand - Named.size();
    return {static_cast<char>('a' + beyond / 26), static_cast<char>('a' + beyond % 26)};
}

} // namespace

std::string NumberFormatter::FormatNumberString(double value) {
    if (!(value >= 1)) return "0";

    // The digits are cut as text. Dividing and flooring in binary would show 2300 as 2.29K.
    const std::string digits = NumberText(FormatNumber(std::min(value, std::numeric_limits<double>::max())), "0");
    // "1234567" has 7 digits: power 2, one whole digit, and so "1.23M".
    const std::size_t powerOfThousand = (digits.size() - 1) / 3;
    const std::size_t wholeDigits = digits.size() - 3 * powerOfThousand;

    // Below 1000 this starts at the end of the text and yields nothing, so no point is written.
    std::string decimals = digits.substr(wholeDigits, 2);
    while (decimals.ends_with('0')) decimals.pop_back();
    return digits.substr(0, wholeDigits) + (decimals.empty() ? "" : ".") + decimals + UnitOf(powerOfThousand);
}

double NumberFormatter::FormatNumber(double value) {
    return RoundHalfEven(value);
}

} // namespace vallowyn
