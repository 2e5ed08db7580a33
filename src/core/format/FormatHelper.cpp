/*
 * Picks the unit or splits the clock fields, and leaves the text to Format.
 */
#include "core/format/FormatHelper.h"

#include <cmath>

#include "base/math/Rounding.h"
#include "base/text/Format.h"

namespace vallowyn {

std::string FormatHelper::FormatRemainingTimeString(float seconds) {
    // The limits are exclusive: 3600 gives "60m" and 60 gives "60s".
    if (seconds > 3600) return Format("{0:0}h", seconds / 3600.0);
    if (seconds > 60) return Format("{0:0}m", seconds / 60.0);
    return Format("{0:0}s", seconds);
}

std::string FormatHelper::FormatExactRemainingTimeString(float seconds) {
    // Rounds to milliseconds before cutting, so 59.9996 counts as 60 seconds but 59.9 as 59.
    const std::int64_t whole = ToInt64(RoundHalfAway(std::abs(seconds) * 1000.0)) / 1000;
    return Format("{0:00}:{1:00}:{2:00}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

} // namespace vallowyn
