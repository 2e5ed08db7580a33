/*
 * Checks how a VIP pass is started, extended, refused, ended and kept. The tests activate days
 * through the service, move the wall clock with SkipWallTime(), and compare the stored expiry with
 * the current time in seconds. They also follow what an activation sets off: status and update
 * messages, telemetry, the player's flag and raised currency grants.
 */
#include "economy/vip/VIPService.h"

#include <vector>

#include "base/reactive/MessageBroker.h"
#include "core/time/TimeHelper.h"
#include "progression/player/SharedPlayerService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

constexpr std::int64_t Day = 86400;

// A pass of seven days, for at most thirty days ahead.
class VipPass : public GameTest {
protected:
    VipPass() {
        // A multiplier of 2 doubles a grant while the pass runs: 10 becomes 20.
        Sheet("ResourceDefinition", R"([{"id": "R_HardCurrency", "maximum_qty": 1000,
                                         "vip_grant_multiplier_percentage": 2}])");
        Start();
    }

    VIPService& Vip() { return Game().Vip; }
    std::int64_t ExpiresAt() { return Vip().GetVIP()->ExpiresAt.Value(); }
    std::int64_t Now() { return TimeHelper::CurrentUTCTimeInSeconds(); }
};

TEST_F(VipPass, APassRunsFromNowOrFromTheEndOfTheOneThatRuns) {
    std::vector<bool> heard;
    const Subscription listening =
        Vip().OnVipStatus().Subscribe(Owner, [&](bool isActive) { heard.push_back(isActive); });
    int updates = 0;
    const Subscription updating = MessageBroker::Default().Subscribe<VIPStateUpdated>(Owner, [&] { ++updates; });

    EXPECT_EQ(Vip().ActivateVIP(7).Response, Now() + 7 * Day);
    // The expiry is copied before the next activation moves it, so the extension can be measured
    // from the old end and not from the clock, which is a day further on by then.
    const std::int64_t end = ExpiresAt();
    Loop().SkipWallTime(Day);
    EXPECT_EQ(Vip().ActivateVIP(7).Response, end + 7 * Day);
    EXPECT_EQ(Vip().GetVIP()->Count.Value(), 2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(heard, std::vector<bool>({true, true}));
    EXPECT_TRUE(Game().SharedPlayer.GetPlayer()->HasBeenVIP);

    const JsonValue sent = Client.TelemetryEvents("VIPExtended").back();
    EXPECT_EQ(sent["RequestedDays"].AsInt(), 7);
    EXPECT_EQ(sent["NewCount"].AsInt(), 2);
    EXPECT_EQ(sent["PreviousExpiresAt"].AsInt64(), end);
    EXPECT_EQ(sent["NewExpiresAt"].AsInt64(), end + 7 * Day);

    // An ended pass starts again from now.
    Loop().SkipWallTime(20 * Day);
    // The clock is now 21 days past the start and the pass ended at 14, so this check tells the
    // listeners false.
    Vip().CheckIfVipExpired();
    EXPECT_EQ(heard.back(), false);
    EXPECT_EQ(Vip().ActivateVIP(3).Response, Now() + 3 * Day);
    EXPECT_EQ(Vip().GetVIP()->Count.Value(), 2) << "three days are no whole pass";
    // The count grows by whole passes of seven days: 3 days add none, 14 add two, so 2 becomes 4.
    // The time adds up regardless, 3 + 14 = 17 days.
    EXPECT_EQ(Vip().ActivateVIP(14).Response, Now() + 17 * Day);
    EXPECT_EQ(Vip().GetVIP()->Count.Value(), 4);
}

TEST_F(VipPass, DaysBeyondTheMaximumAreRefusedWhole) {
    ASSERT_FALSE(Vip().ActivateVIP(25).HasError());
    // 25 + 7 = 32 days would pass the limit of 30. The five days that would fit are not added
    // either, and no telemetry is sent; the single event belongs to the first activation.
    EXPECT_FALSE(Vip().CanAddToVIP(7));
    EXPECT_TRUE(Vip().ActivateVIP(7).HasError(IVIPService::ErrorCodes::CannotAddToVIP));
    EXPECT_EQ(Client.TelemetryEvents("VIPExtended").size(), 1u);
    EXPECT_EQ(ExpiresAt(), Now() + 25 * Day);

    // 25 + 5 lands exactly on the limit, which is allowed.
    EXPECT_TRUE(Vip().ActivateVIP(5).Response);
    EXPECT_EQ(ExpiresAt(), Now() + 30 * Day);
}

TEST_F(VipPass, ThePassEndsAtItsVeryEndAndGrantsAreNoLongerRaised) {
    Vip().ActivateVIP(7);
    // Stops one second before the end, where the pass still counts. One second later the clock
    // equals the expiry and the pass is over, so the second grant adds a plain 10 to the 20.
    Loop().SkipWallTime(static_cast<double>(ExpiresAt() - Now() - 1));
    EXPECT_TRUE(Vip().GetVIP()->IsVIPActive());
    EXPECT_EQ(Grant("RR:G:Resource:R_HardCurrency:10").HasError(), false);
    EXPECT_EQ(Balance("R_HardCurrency"), 20);

    Loop().SkipWallTime(1);
    EXPECT_FALSE(Vip().GetVIP()->IsVIPActive());
    Grant("RR:G:Resource:R_HardCurrency:10");
    EXPECT_EQ(Balance("R_HardCurrency"), 30);
}

TEST_F(VipPass, ThePassIsKeptAcrossContextsAndRestarts) {
    // Saved before any activation, so the section must hold no expiry and the pass must read as
    // inactive.
    Save();
    EXPECT_THAT(*SavedSection("Shared/vip"), testing::Not(testing::HasSubstr("expiresAt")));
    EXPECT_FALSE(Vip().GetVIP()->IsVIPActive());

    Vip().ActivateVIP(7);
    const std::int64_t end = ExpiresAt();
    SwitchContext("Event");
    EXPECT_EQ(ExpiresAt(), end);
    // The test does not call Save() after activating, so the pass must survive the restart without
    // that.
    Restart();
    EXPECT_EQ(ExpiresAt(), end);
    EXPECT_EQ(Vip().GetVIP()->Count.Value(), 1);
}

} // namespace
} // namespace vallowyn
