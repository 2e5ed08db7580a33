#pragma once

#include <string>

namespace vallowyn {

// Turns a number of seconds into a short text.
struct FormatHelper {
    // One rounded number and its unit: "45s", "2m", "3h". There is no unit above hours.
    static std::string FormatRemainingTimeString(float seconds);

    // "01:02:03", without whole days and without a sign.
    static std::string FormatExactRemainingTimeString(float seconds);
};

} // namespace vallowyn
