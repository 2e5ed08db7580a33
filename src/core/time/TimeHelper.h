#pragma once

#include <cstdint>
#include <string>

#include "base/text/DateTime.h"

namespace vallowyn {

// The game's one source of the current time, which follows the server's clock, and its texts for dates and countdowns.
// Times are Unix seconds in UTC unless their name says otherwise.
struct TimeHelper {
    static constexpr std::int64_t OneMinuteInSeconds = 60;
    static constexpr std::int64_t OneHourInSeconds = 3600;
    static constexpr std::int64_t OneDayInSeconds = 86400;

    // The device's clock minus the server's, in seconds. Only the server-time provider sets it.
    static std::int64_t Offset();
    static void SetOffset(std::int64_t seconds);

    static std::int64_t CurrentUTCTimeInSeconds();
    static std::int64_t CurrentUTCTimeInMilliseconds();

    static std::int64_t GetTimeRemaining(std::int64_t time);
    static std::int64_t GetTimeElapsed(std::int64_t time);
    static std::int64_t GetTimeFromNow(std::int64_t interval);
    // The present second counts as past.
    static bool IsTimeInThePast(std::int64_t time);
    static bool IsExpired(std::int64_t endsAt);
    // An end of 0 or less means that there is none.
    static bool IsInProgress(std::int64_t startsAt, std::int64_t endsAt);

    static constexpr std::int64_t MillisecondsToSeconds(std::int64_t time) { return time / 1000; }
    static constexpr std::int64_t MinutesToSeconds(int minutes) { return minutes * OneMinuteInSeconds; }
    static constexpr std::int64_t HoursToSeconds(int hours) { return hours * OneHourInSeconds; }
    static constexpr std::int64_t DaysToSeconds(int days) { return days * OneDayInSeconds; }

    // By the device's own clock and zone, which is what its notifications go by.
    static DateTime GetTimeFromNowAsDateTime(std::int64_t seconds);
    static DateTime GetDateTimeFromUnix(std::int64_t unixTimeStamp);

    // In the device's zone: "Sun 2:05:09 PM", "March 03, 2024" and "Mar '24".
    static std::string FormatDateString(std::int64_t time);
    static std::string FormatDateStringMonth(std::int64_t time);
    static std::string FormatDateStringMonthYear(std::int64_t time);
    // "02:05:09", on the 12-hour clock.
    static std::string FormatDateTimeString(const DateTime& time);

    // "25h", "1h, 2m", "2m, 5s" or "45s".
    static std::string GetTimeRemainingStringHours(std::int64_t timeRemaining, bool allowNegative = false);
    // "2d, 0h", "1h, 0m", "2m, 5s" or "45s".
    static std::string GetTimeRemainingStringHoursToDays(std::int64_t timeRemaining, bool allowNegative = false);
    // "24h, 5m" or "5m", and never less than "1m".
    static std::string GetTimeRemainingStringNoSeconds(std::int64_t timeRemaining, bool allowNegative = false);
};

} // namespace vallowyn
