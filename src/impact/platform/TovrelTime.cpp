/*
 * Reads the wall clock of the frame loop, on which the header's other clock functions build, and
 * turns times into text.
 */
#include "impact/platform/TovrelTime.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"

namespace vallowyn {

namespace TovrelPlatform {

std::int64_t TimeHelper::CurrentUTCTimeInMilliseconds() {
    return FrameLoop::Current().WallTimeMs();
}

// The start is included and the end is not: 100 to 200 runs from 100 through 199. An end of zero
// or less means no end.
bool TimeHelper::IsInProgress(std::int64_t startsAt, std::int64_t endsAt) {
    return IsTimeInThePast(startsAt) && (endsAt <= 0 || !IsTimeInThePast(endsAt));
}

std::string TimeHelper::FormatDateStringMonth(std::int64_t time) {
    return DateTime::FromUnixSeconds(time).ToLocal().ToString("dd MMMM yyyy");
}

std::string TimeHelper::GetTimeRemainingStringHours(std::int64_t timeRemaining, bool allowNegative) {
    // When negatives are allowed, each part keeps its sign: -65 gives "-1m, -5s".
    const std::int64_t seconds = allowNegative ? timeRemaining : std::max<std::int64_t>(timeRemaining, 0);
    const std::int64_t hours = seconds / OneHourInSeconds;
    // Hours are not split into days: 90120 seconds are 25 hours, and 1502 minutes modulo 60 leave
    // 2.
    const std::int64_t minutes = seconds / OneMinuteInSeconds % 60;
    return hours == 0 ? fmt::format("{}m, {}s", minutes, seconds % 60) : fmt::format("{}h, {}m", hours, minutes);
}

} // namespace TovrelPlatform

} // namespace vallowyn
