#pragma once

#include <cstdint>
#include <string>

#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace TovrelPlatform {

// The tree platform's own time functions. They go by the device's clock, without the game server's correction.
struct TimeHelper {
    static constexpr std::int64_t OneMinuteInSeconds = vallowyn::TimeHelper::OneMinuteInSeconds;
    static constexpr std::int64_t OneHourInSeconds = vallowyn::TimeHelper::OneHourInSeconds;
    static constexpr std::int64_t OneDayInSeconds = vallowyn::TimeHelper::OneDayInSeconds;

    static std::int64_t CurrentUTCTimeInMilliseconds();
    static std::int64_t CurrentUTCTimeInSeconds() { return CurrentUTCTimeInMilliseconds() / 1000; }

    static bool IsTimeInThePast(std::int64_t time) { return CurrentUTCTimeInSeconds() >= time; }
    static bool IsInProgress(std::int64_t startsAt, std::int64_t endsAt);
    static std::int64_t GetTimeRemaining(std::int64_t time) { return time - CurrentUTCTimeInSeconds(); }
    static std::int64_t GetTimeElapsed(std::int64_t time) { return CurrentUTCTimeInSeconds() - time; }
    static std::int64_t GetTimeFromNow(std::int64_t interval) { return CurrentUTCTimeInSeconds() + interval; }

    static constexpr std::int64_t HoursToSeconds(int hours) { return hours * OneHourInSeconds; }
    static constexpr std::int64_t MinutesToSeconds(int minutes) { return minutes * OneMinuteInSeconds; }

    // "02:05:09"
    static std::string FormatDateTimeString(const DateTime& time) {
        return vallowyn::TimeHelper::FormatDateTimeString(time);
    }

    // In the device's zone: "Sun 2:05:09 PM" and "03 March 2024".
    static std::string FormatDateString(std::int64_t time) { return vallowyn::TimeHelper::FormatDateString(time); }
    static std::string FormatDateStringMonth(std::int64_t time);

    // "25h, 2m", or "2m, 5s" below an hour.
    static std::string GetTimeRemainingStringHours(std::int64_t timeRemaining, bool allowNegative = false);
};

} // namespace TovrelPlatform

} // namespace vallowyn
