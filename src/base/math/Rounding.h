#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace vallowyn {

// Drops the fraction. A number beyond the type's range gives the nearest bound, and NaN gives 0.
template <std::integral Integer>
constexpr Integer SaturatingCast(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

constexpr int ToInt(double value) {
    return SaturatingCast<int>(value);
}

constexpr std::int64_t ToInt64(double value) {
    return SaturatingCast<std::int64_t>(value);
}

// 2.5 gives 2, and 3.5 gives 4.
double RoundHalfEven(double value, int decimals = 0);
// 2.5 gives 3, and -2.5 gives -3.
double RoundHalfAway(double value, int decimals = 0);

// These saturate like ToInt. RoundToInt takes halves to the even neighbour.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

// The double that a designer meant by a float: 0.8f gives 0.8, where a cast gives 0.800000011920929.
double Widen(float value);

// Rounds away the noise of binary arithmetic, so that a ceiling, floor or comparison of the result can be trusted.
double RoundSignificant(double value, int digits = 12);

// An amount times a factor from the game's data, free of noise: 10 × 1.1f is exactly 11.
double ScaleBy(double amount, float factor);

} // namespace vallowyn
