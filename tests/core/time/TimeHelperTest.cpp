/*
 * Checks the time helpers against a fixed start time and a fixed zone, so that the expected texts
 * do not depend on the machine. The server offset is subtracted from the device's clock in the
 * helpers that follow the server. The other tests cover the bounds of expiry and progress, extreme
 * values, and the wording of dates and countdowns.
 */
#include "core/time/TimeHelper.h"

#include <cstdlib>
#include <ctime>
#include <limits>

#include "support/LoopTest.h"

namespace vallowyn {
namespace {

// Runs five hours behind UTC, whatever the machine's zone is.
class TimeHelperTest : public LoopTest {
protected:
    static constexpr std::int64_t Now = StartTimeMs / 1000;

    TimeHelperTest() {
        // The old value is kept for the destructor to restore; a variable that was not set stays
        // an empty optional and is removed again later.
        if (const char* zone = std::getenv("TZ")) _machineZone = zone;
        UseZone("EST5");
    }
    ~TimeHelperTest() override { UseZone(_machineZone); }

private:
    static void UseZone(const std::optional<std::string>& zone) {
        zone ? setenv("TZ", zone->c_str(), 1) : unsetenv("TZ");
        // The C library may go on using the old zone until it is told to read TZ again.
        tzset();
    }

    std::optional<std::string> _machineZone;
};

TEST_F(TimeHelperTest, FollowsTheServersClockButNotForTheDevicesOwnTime) {
    // With the clock set back 120 seconds, a moment equal to Now is still 120 seconds ahead, and
    // 120 seconds from the present is exactly Now.
    TimeHelper::SetOffset(120);
    EXPECT_EQ(TimeHelper::CurrentUTCTimeInSeconds(), Now - 120);
    EXPECT_EQ(TimeHelper::CurrentUTCTimeInMilliseconds(), StartTimeMs - 120'000);
    EXPECT_EQ(TimeHelper::GetTimeRemaining(Now), 120);
    EXPECT_EQ(TimeHelper::GetTimeElapsed(Now), -120);
    EXPECT_EQ(TimeHelper::GetTimeFromNow(120), Now);
    // The offset plays no part here; with it the result would be two minutes earlier, 6:58:30.
    EXPECT_EQ(TimeHelper::GetTimeFromNowAsDateTime(30), (DateTime{2026, 1, 5, 7, 0, 30}));
}

TEST_F(TimeHelperTest, CountsThePresentSecondAsPast) {
    EXPECT_TRUE(TimeHelper::IsExpired(Now));
    EXPECT_FALSE(TimeHelper::IsExpired(Now + 1));
    // An end of 0 means that there is no end. Otherwise the start is included and the end is not.
    EXPECT_TRUE(TimeHelper::IsInProgress(Now, 0));
    EXPECT_TRUE(TimeHelper::IsInProgress(Now, Now + 1));
    EXPECT_FALSE(TimeHelper::IsInProgress(Now + 1, 0));
    EXPECT_FALSE(TimeHelper::IsInProgress(Now - 10, Now));
}

TEST_F(TimeHelperTest, DoesNotOverflowOnAbsurdTimes) {
    using Limits = std::numeric_limits<std::int64_t>;
    // Plain sums and differences would overflow here, which is undefined for signed integers, so
    // the results stop at the limits. The time elapsed since the minimum, for one, is larger than
    // the type can hold.
    EXPECT_EQ(TimeHelper::GetTimeFromNow(Limits::max()), Limits::max());
    EXPECT_EQ(TimeHelper::GetTimeRemaining(Limits::min()), Limits::min());
    EXPECT_EQ(TimeHelper::GetTimeElapsed(Limits::min()), Limits::max());
}

TEST_F(TimeHelperTest, WritesDatesInTheDevicesZone) {
    // 19:05:09 UTC is 14:05:09 five hours behind, hence 2:05:09 PM below.
    const std::int64_t time = DateTime{2024, 3, 3, 19, 5, 9}.UnixSeconds();
    EXPECT_EQ(TimeHelper::FormatDateString(time), "Sun 2:05:09 PM");
    EXPECT_EQ(TimeHelper::FormatDateStringMonth(time), "March 03, 2024");
    EXPECT_EQ(TimeHelper::FormatDateStringMonthYear(time), "Mar '24");
    // GetDateTimeFromUnix stays in UTC, and the hour is written on a twelve-hour clock without AM
    // or PM, so 19 becomes 07.
    EXPECT_EQ(TimeHelper::FormatDateTimeString(TimeHelper::GetDateTimeFromUnix(time)), "07:05:09");
}

TEST_F(TimeHelperTest, WritesCountdowns) {
    // At most two units are shown. 90061 is 86400 + 3600 + 60 + 1, so it reads 25h, 1m without
    // days and 1d, 1h with them. A zero second unit is dropped in the first form but kept in the
    // other two, and the form without seconds shows 1m for the rows under a minute.
    const struct {
        std::int64_t Seconds;
        const char* Hours;
        const char* HoursToDays;
        const char* NoSeconds;
    } cases[] = {
        {-5, "0s", "0s", "1m"},
        {59, "59s", "59s", "1m"},
        {125, "2m, 5s", "2m, 5s", "2m"},
        {3600, "1h", "1h, 0m", "1h, 0m"},
        {3725, "1h, 2m", "1h, 2m", "1h, 2m"},
        {90061, "25h, 1m", "1d, 1h", "25h, 1m"},
        {172800, "48h", "2d, 0h", "48h, 0m"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(TimeHelper::GetTimeRemainingStringHours(each.Seconds), each.Hours);
        EXPECT_EQ(TimeHelper::GetTimeRemainingStringHoursToDays(each.Seconds), each.HoursToDays);
        EXPECT_EQ(TimeHelper::GetTimeRemainingStringNoSeconds(each.Seconds), each.NoSeconds);
    }
    EXPECT_EQ(TimeHelper::GetTimeRemainingStringHours(-90, true), "-30s");
}

} // namespace
} // namespace vallowyn
