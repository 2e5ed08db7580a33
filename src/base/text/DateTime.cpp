/*
 * Converts calendar dates to counts since 1970 and back, and reads and writes them as text.
 * Parsing and shifting both end in FromUnixMilliseconds, which clamps the count to the supported
 * years and splits it into fields again. Parse runs a scanner that gathers errors until the end,
 * while ToString walks a pattern run by run. A value does not record whether it is UTC or local,
 * so callers must keep track of that.
 */
#include "base/text/DateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "base/text/Strings.h"

namespace vallowyn {
namespace {

namespace chrono = std::chrono;

// The first second of year 1 and, below, the last one of year 9999. Within them a year fits the
// four digits that Parse reads.
constexpr std::int64_t FirstSecond = -62'135'596'800;
constexpr std::int64_t LastSecond = 253'402'300'799;

constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

chrono::year_month_day DateOf(const DateTime& time) {
    return chrono::year(time.Year) / time.Month / time.Day;
}

// The text for a run of `count` equal pattern letters.
std::string FieldText(const DateTime& time, char letter, std::size_t count) {
    const auto number = [&](int value) { return fmt::format("{:0{}}", value, count); };
    const auto name = [&](std::string_view full) { return std::string(count == 3 ? full.substr(0, 3) : full); };
    switch (letter) {
    case 'y': return number(count <= 2 ? time.Year % 100 : time.Year);
    case 'M': return count <= 2 ? number(time.Month) : name(MonthNames.at(time.Month - 1));
    case 'd': return count <= 2 ? number(time.Day) : name(DayNames.at(time.DayOfWeek()));
    case 'H': return number(time.Hour);
    // Midnight and noon both show as 12: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12
    // + 1 = 1.
    case 'h': return number((time.Hour + 11) % 12 + 1);
    case 'm': return number(time.Minute);
    case 's': return number(time.Second);
    // Seven digits are made and then cut, not rounded: 45 ms is "0450000", of which "ff" writes
    // "04".
    case 'f': return fmt::format("{:03}0000", time.Millisecond).substr(0, count);
    case 't': return std::string(time.Hour < 12 ? "AM" : "PM").substr(0, count);
    default: return std::string(count, letter);
    }
}

// Takes the fields of a date off the front of a text, and remembers whether any was malformed.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : _rest(text) {}

    bool Succeeded() const { return _isValid && _rest.empty(); }

    bool Accept(char mark) {
        if (!_rest.starts_with(mark)) return false;
        _rest.remove_prefix(1);
        return true;
    }

    // Wants exactly `digits` digits. A missing one counts as 0 and marks the scan as failed, but
    // reading goes on, so Parse can test Succeeded() once at the end. There is no lower bound
    // here; a month or day of 0 is caught by ok() in Parse.
    int Number(int digits, int max) {
        int number = 0;
        for (int i = 0; i < digits; ++i) {
            _isValid &= AtDigit();
            number = number * 10 + (AtDigit() ? TakeDigit() : 0);
        }
        _isValid &= number <= max;
        return number;
    }

    int NumberAfter(char mark, int max) {
        _isValid &= Accept(mark);
        return Number(2, max);
    }

    int FractionInMilliseconds() {
        _isValid &= AtDigit();
        int milliseconds = 0;
        // The weight falls from 100 to 10, 1 and then 0, so "5" is 500 ms and digits after the
        // third are consumed without effect.
        for (int weight = 100; AtDigit(); weight /= 10) milliseconds += weight * TakeDigit();
        return milliseconds;
    }

    // The offset from UTC: "+02:30" and "+0230" give (2 * 60 + 30) * 60 = 9000, "+02" gives 7200.
    // A missing zone counts as 0, just like Z.
    int ZoneInSeconds() {
        const int sign = Accept('Z') ? 0 : Accept('+') ? 1 : Accept('-') ? -1 : 0;
        if (sign == 0) return 0;
        const int hours = Number(2, 23);
        const int minutes = Accept(':') || AtDigit() ? Number(2, 59) : 0;
        return sign * (hours * 60 + minutes) * 60;
    }

private:
    bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }

    // Call only while AtDigit() holds, since an empty view has no front().
    int TakeDigit() {
        const int digit = _rest.front() - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _isValid = true;
};

} // namespace

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The clamp has to come before the multiplication, which could overflow otherwise.
    return FromUnixMilliseconds(std::clamp(seconds, FirstSecond, LastSecond) * 1000);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    const chrono::milliseconds sinceEpoch(std::clamp(milliseconds, FirstSecond * 1000, LastSecond * 1000 + 999));
    // Rounds down and not toward zero, so times before 1970 keep a time of day that is not
    // negative: -1 ms falls on day -1 at 23:59:59.999.
    const auto days = chrono::floor<chrono::days>(sinceEpoch);
    const chrono::year_month_day date{chrono::sys_days(days)};
    const chrono::hh_mm_ss time(sinceEpoch - days);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateScanner scanner(TrimView(text));
    // Braces guarantee evaluation from left to right, which the scanner depends on; arguments in
    // parentheses would not.
    DateTime time{scanner.Number(4, 9999), scanner.NumberAfter('-', 12), scanner.NumberAfter('-', 31)};
    int zone = 0;
    if (scanner.Accept('T') || scanner.Accept(' ')) {
        time.Hour = scanner.Number(2, 23);
        time.Minute = scanner.NumberAfter(':', 59);
        if (scanner.Accept(':')) time.Second = scanner.Number(2, 59);
        if (scanner.Accept('.')) time.Millisecond = scanner.FractionInMilliseconds();
        zone = scanner.ZoneInSeconds();
    }
    // ok() rejects what the digit limits let through, such as February 30, before AddSeconds turns
    // the date into a day count.
    if (!scanner.Succeeded() || !DateOf(time).ok()) return std::nullopt;
    // The offset is taken away to reach UTC: 14:05+02:00 becomes 12:05.
    return time.AddSeconds(-zone);
}

std::int64_t DateTime::UnixSeconds() const {
    const std::int64_t days = chrono::sys_days(DateOf(*this)).time_since_epoch().count();
    return ((days * 24 + Hour) * 60 + Minute) * 60 + Second;
}

std::int64_t DateTime::UnixMilliseconds() const {
    return UnixSeconds() * 1000 + Millisecond;
}

// Uses the offset in force at that moment, daylight saving included. The result looks like any
// other DateTime, so a second call shifts it again. If the system cannot convert the time, it is
// returned unchanged.
DateTime DateTime::ToLocal() const {
    const std::time_t seconds = UnixSeconds();
    std::tm local{};
    return localtime_r(&seconds, &local) ? AddSeconds(local.tm_gmtoff) : *this;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    constexpr std::int64_t Span = LastSecond - FirstSecond;
    // A shift longer than the whole range ends at its edge anyway, and limiting it keeps the
    // product and the sum from overflowing.
    return FromUnixMilliseconds(UnixMilliseconds() + std::clamp(seconds, -Span, Span) * 1000);
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(chrono::sys_days(DateOf(*this))).c_encoding());
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const char first = pattern.front();
        std::size_t used = 0;
        if (first == '\\') {
            text += pattern.substr(1, 1);
            used = 2;
        } else if (first == '\'' || first == '"') {
            // Without a closing quote, the rest of the pattern is taken as text.
            const std::size_t closing = std::min(pattern.find(first, 1), pattern.size());
            text += pattern.substr(1, closing - 1);
            used = closing + 1;
        } else {
            used = std::min(pattern.find_first_not_of(first), pattern.size());
            text += FieldText(*this, first, used);
        }
        // `used` can point one past the end, after a final backslash or an unclosed quote.
        pattern.remove_prefix(std::min(used, pattern.size()));
    }
    return text;
}

std::string DateTime::ToText() const {
    // T and Z are not pattern letters, so they are copied as they stand.
    return ToString(Millisecond == 0 ? "yyyy-MM-ddTHH:mm:ssZ" : "yyyy-MM-ddTHH:mm:ss.fffZ");
}

DateTime DateTime::FromText(std::string_view text) {
    if (const auto time = Parse(text)) return *time;
    throw std::invalid_argument(fmt::format("'{}' is not a date.", text));
}

} // namespace vallowyn
