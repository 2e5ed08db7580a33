#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vallowyn {

// A calendar date and a time of day, without a zone, in the years 1 to 9999. Times beyond them are clamped.
struct DateTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;

    // The date and time in UTC.
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    // Reads "2024-03-03", optionally with "T14:05", seconds, a fraction and a zone. A zoned time is moved to UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    // These take the value to be in UTC.
    std::int64_t UnixSeconds() const;
    std::int64_t UnixMilliseconds() const;
    DateTime ToLocal() const;

    DateTime AddSeconds(std::int64_t seconds) const;
    // From 0 for Sunday.
    int DayOfWeek() const;

    // Writes by a pattern of yyyy yy, MMMM MMM MM M, dddd ddd dd d, HH H hh h, mm m, ss s, fff and tt, with English
    // names. Text in quotes, a character after a backslash and all other characters stand for themselves.
    std::string ToString(std::string_view pattern) const;

    // The stored form, "2024-03-03T14:05:09Z". Other text throws std::invalid_argument.
    std::string ToText() const;
    static DateTime FromText(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

} // namespace vallowyn
