#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text, the same in every locale.
namespace vallowyn {

// Blanks around the number and a leading plus are allowed. Anything else that is not a finite decimal number within
// the type's range gives nothing: "12px", "0x10", "nan", "inf" and "1e999" among them.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false", in any case.
std::optional<bool> ParseBool(std::string_view text);

// The shortest text that reads back as the same number: "3", "0.1", "1E+15", "1.5E-05", "NaN", "-Infinity".
std::string ShortestText(double value);
std::string ShortestText(float value);

// Writes a number by a pattern, rounding halves away from zero. The pattern is a letter with an optional count,
//   "D4" 0042    "X2" 2A    "F1" 1234.5    "N0" 1,235    "P0" 50%
// or a picture, where 0 is a digit that always shows, # one that shows when needed, a comma asks for groups of three,
// % multiplies by 100, and text before and after the digits is kept: "00", "0.##", "#,0", "+0.0%".
// The empty pattern gives the shortest text.
std::string NumberText(double value, std::string_view pattern);
std::string IntegerText(std::int64_t value, std::string_view pattern);

} // namespace vallowyn
