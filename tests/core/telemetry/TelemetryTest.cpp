/*
 * Checks, one row for each conversion, which alternative of the variant a TelemetryValue stores
 * for a given input.
 */
#include "core/telemetry/Telemetry.h"

#include <gmock/gmock.h>

#include "core/rewards/RewardString.h"

namespace vallowyn {
namespace {

TEST(TelemetryValue, OnlyIntegersAndDoublesStayNumbers) {
    using Variant = TelemetryValue::Variant;
    // A float is stored as its short text, "0.1", where widening it to double would expose extra
    // digits. An empty optional becomes monostate, not zero or empty text.
    const std::pair<TelemetryValue, Variant> cases[] = {
        {3, std::int64_t(3)},
        {0.5, 0.5},
        {0.1f, "0.1"},
        {true, "True"},
        {"text", "text"},
        {RewardContext::AdWatch, "AdWatch"},
        {RewardString("RR:G:Badge:B:1"), "RR:G:Badge:B:1"},
        {std::optional<int>(7), std::int64_t(7)},
        {std::optional<int>(), std::monostate()},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(value.Value(), expected) << value.Text();
}

} // namespace
} // namespace vallowyn
