/*
 * Derives the current time from the frame loop's wall clock less a stored offset, and measures
 * other times against it. Remaining, elapsed and future times saturate at the ends of the 64-bit
 * range. Countdown texts first split a duration with CountdownOf, and date texts go through
 * LocalText. The offset is shared through Process, so a new one affects the next reading at once.
 */
#include "core/time/TimeHelper.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/Process.h"
#include "base/async/FrameLoop.h"

namespace vallowyn {
namespace {

struct ClockOffset {
    std::int64_t Seconds = 0;
};

// A duration taken apart. For a negative one every part is zero or negative.
struct Countdown {
    std::int64_t Days;
    std::int64_t TotalHours;
    std::int64_t Hours;
    std::int64_t Minutes;
    std::int64_t Seconds;
};

// Division truncates toward zero. 93784 seconds give 1 day, 26 total hours, 2 hours, 3 minutes and
// 4 seconds. Hours is the rest after whole days, while TotalHours keeps the days in it.
Countdown CountdownOf(std::int64_t seconds, bool allowNegative) {
    if (seconds < 0 && !allowNegative) seconds = 0;
    const std::int64_t totalHours = seconds / TimeHelper::OneHourInSeconds;
    return {totalHours / 24, totalHours, totalHours % 24, seconds / 60 % 60, seconds % 60};
}

std::string UnderAnHourText(const Countdown& left) {
    return left.Minutes > 0 ? fmt::format("{}m, {}s", left.Minutes, left.Seconds) : fmt::format("{}s", left.Seconds);
}

// Times come from saves and from the server, so sums of them stop at the ends of the range instead of overflowing.
using Limits = std::numeric_limits<std::int64_t>;

std::int64_t Plus(std::int64_t left, std::int64_t right) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(left, right, &sum)) return sum;
    // A sum overflows only when both sides have the same sign, so the right one tells which end
    // was passed.
    return right > 0 ? Limits::max() : Limits::min();
}

std::int64_t Minus(std::int64_t left, std::int64_t right) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(left, right, &difference)) return difference;
    // A difference overflows upward only when a negative number is subtracted, and downward only
    // when a positive one is.
    return right < 0 ? Limits::max() : Limits::min();
}

std::string LocalText(std::int64_t time, std::string_view pattern) {
    return DateTime::FromUnixSeconds(time).ToLocal().ToString(pattern);
}

} // namespace

std::int64_t TimeHelper::Offset() {
    return Process::Get<ClockOffset>().Seconds;
}

void TimeHelper::SetOffset(std::int64_t seconds) {
    // Kept to a thousandth of the range, so that the offset can be multiplied by 1000 for the
    // millisecond clock without overflowing.
    Process::Get<ClockOffset>().Seconds = std::clamp(seconds, Limits::min() / 1000, Limits::max() / 1000);
}

std::int64_t TimeHelper::CurrentUTCTimeInSeconds() {
    // A plain subtraction is enough: both sides are at most a thousandth of the range. A wall time
    // of 1700000005900 ms with an offset of 5 gives 1700000000.
    return MillisecondsToSeconds(FrameLoop::Current().WallTimeMs()) - Offset();
}

std::int64_t TimeHelper::CurrentUTCTimeInMilliseconds() {
    return Minus(FrameLoop::Current().WallTimeMs(), Offset() * 1000);
}

std::int64_t TimeHelper::GetTimeRemaining(std::int64_t time) {
    return Minus(time, CurrentUTCTimeInSeconds());
}

std::int64_t TimeHelper::GetTimeElapsed(std::int64_t time) {
    return Minus(CurrentUTCTimeInSeconds(), time);
}

std::int64_t TimeHelper::GetTimeFromNow(std::int64_t interval) {
    return Plus(CurrentUTCTimeInSeconds(), interval);
}

bool TimeHelper::IsTimeInThePast(std::int64_t time) {
    return CurrentUTCTimeInSeconds() >= time;
}

bool TimeHelper::IsExpired(std::int64_t endsAt) {
    return IsTimeInThePast(endsAt);
}

bool TimeHelper::IsInProgress(std::int64_t startsAt, std::int64_t endsAt) {
    // The clock is read once for both bounds. From 100 to 200 is in progress at 100 and at 199,
    // but not at 200, when IsExpired(200) turns true.
    const std::int64_t now = CurrentUTCTimeInSeconds();
    return now >= startsAt && (now < endsAt || endsAt <= 0);
}

DateTime TimeHelper::GetTimeFromNowAsDateTime(std::int64_t seconds) {
    return DateTime::FromUnixMilliseconds(FrameLoop::Current().WallTimeMs()).ToLocal().AddSeconds(seconds);
}

DateTime TimeHelper::GetDateTimeFromUnix(std::int64_t unixTimeStamp) {
    return DateTime::FromUnixSeconds(unixTimeStamp);
}

std::string TimeHelper::FormatDateString(std::int64_t time) {
    return LocalText(time, "ddd h:mm:ss tt");
}

std::string TimeHelper::FormatDateStringMonth(std::int64_t time) {
    return LocalText(time, "MMMM dd, yyyy");
}

std::string TimeHelper::FormatDateStringMonthYear(std::int64_t time) {
    // The double quotes inside the pattern carry the apostrophe through as plain text.
    return LocalText(time, R"(MMM "'"yy)");
}

std::string TimeHelper::FormatDateTimeString(const DateTime& time) {
    return time.ToString("hh:mm:ss");
}

std::string TimeHelper::GetTimeRemainingStringHours(std::int64_t timeRemaining, bool allowNegative) {
    const Countdown left = CountdownOf(timeRemaining, allowNegative);
    if (left.TotalHours <= 0) return UnderAnHourText(left);
    // Seconds are dropped from an hour upward, so 3659 gives "1h" just as 3600 does.
    if (left.Minutes == 0) return fmt::format("{}h", left.TotalHours);
    return fmt::format("{}h, {}m", left.TotalHours, left.Minutes);
}

std::string TimeHelper::GetTimeRemainingStringHoursToDays(std::int64_t timeRemaining, bool allowNegative) {
    const Countdown left = CountdownOf(timeRemaining, allowNegative);
    // Minutes are dropped from a day upward: 176399 seconds, one short of 49 hours, still give
    // "2d, 0h".
    if (left.Days > 0) return fmt::format("{}d, {}h", left.Days, left.Hours);
    if (left.Hours > 0) return fmt::format("{}h, {}m", left.Hours, left.Minutes);
    return UnderAnHourText(left);
}

std::string TimeHelper::GetTimeRemainingStringNoSeconds(std::int64_t timeRemaining, bool allowNegative) {
    const Countdown left = CountdownOf(timeRemaining, allowNegative);
    if (left.TotalHours > 0) return fmt::format("{}h, {}m", left.TotalHours, left.Minutes);
    // Everything from 0 to 119 seconds reads "1m". The type is spelled out because std::max cannot
    // deduce one from a 64-bit value and an int.
    return fmt::format("{}m", std::max<std::int64_t>(left.Minutes, 1));
}

} // namespace vallowyn
