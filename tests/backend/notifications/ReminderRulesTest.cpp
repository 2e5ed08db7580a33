/*
 * Checks which reminders a definition row yields for a given set of facts, and after what delay.
 * Of builds a row with an offset of 60 seconds, passes it to RemindersFor and flattens the result
 * to text, so a case can be stated as one string and an empty string means no reminder. The clock
 * is the loop's wall time, which starts at Now and moves when a test skips ahead.
 */
#include "backend/notifications/ReminderRules.h"

#include "contracts/economy/StoreModel.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using enum LocalNotificationType;

class ReminderRules : public LoopTest {
protected:
    static constexpr std::int64_t Now = StartTimeMs / 1000;

    // Such as "timeAway 60", for a row whose offset is a minute.
    static std::string Of(LocalNotificationType type, const ReminderFacts& facts, const std::string& context = "2") {
        LocalNotificationDefinition row;
        row.NotificationType = type;
        row.ScheduleOffsetInSeconds = 60;
        row.Context = context;

        std::string text;
        for (const Reminder& reminder : RemindersFor(row, facts)) {
            // Reminders are joined without a separator, so a rule that yielded two would show as
            // one run-on text and fail the comparison.
            text += fmt::format("{} {}", reminder.Topic, reminder.DelayInSeconds);
        }
        return text;
    }
};

TEST_F(ReminderRules, EachTypeHasItsConditionAndItsDelay) {
    // These facts sit just outside their conditions: a VIP period ending exactly now is no longer
    // running, and 2 ads left is not below the row's context of "2".
    const ReminderFacts quiet{.WantsStoreReminders = true, .VipExpiresAt = Now, .AdsUntilMilestone = 2};
    const ReminderFacts busy{.WantsStoreReminders = true,
                             .VipExpiresAt = Now + 3600,
                             .AdBoostSecondsLeft = 100,
                             .AdsUntilMilestone = 1,
                             .CanCompleteTask = true,
                             .CanLevelUp = true,
                             .SecondsToNextPledge = 0,
                             .MaxIdleCurrency = 5,
                             .IdleCurrencyPerSecond = 2,
                             .SecondsToNextCycle = 9.9f,
                             .LongestGeneratorSeconds = 90,
                             .HasWaitingGenerator = true,
                             .CanClaimLadderItem = true,
                             .SecondsToFirstPlanting = 7,
                             .HasCommunityReward = true};
    // The row's offset of 60 is added to most waits, such as 100 + 60 = 160 for AdWatch and 9.9 +
    // 60, cut to 69, for DayNightTransition. OfflineAccumulation leaves it out: 5 / 2 = 2.5, cut
    // to 2. VIPExpirationWarning reads its context as hours, so 3600 - 2 * 3600 = -3600, and the
    // negative delay is passed on as it is. A type without a rule, such as 18, yields nothing.
    const std::tuple<LocalNotificationType, std::string, std::string> cases[] = {
        {AdWatch, "", "adWatch 160"},
        {TaskClaim, "", "taskClaim 60"},
        {TimeAway, "timeAway 60", "timeAway 60"},
        {OfflineAccumulation, "", "idleCurrencyClaim 2"},
        {DayNightTransition, "dayNightTransition 60", "dayNightTransition 69"},
        {GeneratorsFull, "", "generatorsFull 150"},
        {GeneratorNotStarted, "", "generatorNotStarted 60"},
        {LevelUpReady, "", "levelUpReady 60"},
        {StoreItemsRefreshed, "", ""},
        {NewPledgeTask, "", "newPledgeTask 60"},
        {TovrelClaim, "", "tovrelClaim 67"},
        {VIPExpirationWarning, "", "vipExpirationWarning -3600"},
        {VIPExpired, "", "vipExpired 3600"},
        {CommunityImpactClaim, "", "tovrelClaim 60"},
        {DistanceToAdMilestoneReward, "", "distanceToAdMilestoneReward 60"},
        {static_cast<LocalNotificationType>(18), "", ""}};
    for (const auto& [type, whenQuiet, whenBusy] : cases) {
        EXPECT_EQ(Of(type, quiet), whenQuiet) << EnumName(type);
        EXPECT_EQ(Of(type, busy), whenBusy) << EnumName(type);
    }

    // A context that is not a number throws here; the caller that schedules the reminders has to
    // deal with the bad row.
    EXPECT_THROW(Of(VIPExpirationWarning, busy, "soon"), std::invalid_argument);
    EXPECT_EQ(Of(VIPExpired, {.WantsStoreReminders = false, .VipExpiresAt = Now + 3600}), "");
}

TEST_F(ReminderRules, AFreeItemIsAnnouncedWhenItReturnsAndBeforeItExpires) {
    const auto item = std::make_shared<StoreItemModel>();
    item->Definition = std::make_shared<StoreItemDefinition>();
    item->Definition->Id = "FreeBox";
    item->Definition->MinPurchaseIntervalInHours = 1;
    item->PurchaseCount = 1;
    item->LastPurchasedAt = Now - 100;
    item->ExpiresAt = Now + 5000;
    const ReminderFacts facts{.WantsStoreReminders = true, .StoreItems = {item}};

    // The item was bought 100 seconds ago and returns after an hour, so 3600 - 100 + 60 = 3560.
    // The row's context is the id of the item it speaks of.
    EXPECT_EQ(Of(FreeGachaAvailable, facts, "FreeBox"), "freeGachaAvailable 3560");
    EXPECT_EQ(Of(FreeGachaAvailable, facts, "OtherBox"), "");
    EXPECT_EQ(Of(FreeGachaClaim, facts, "FreeBox"), "");

    // This lands exactly on the item's return, when it already counts as claimable. It then has
    // 5000 - 3500 = 1500 seconds left, and the offset makes that 1560.
    Loop().SkipWallTime(3500);
    EXPECT_EQ(Of(FreeGachaClaim, facts, "FreeBox"), "freeGachaClaim 1560");

    item->Definition->MaxPurchaseCount = 1;
    EXPECT_EQ(Of(FreeGachaAvailable, facts, "FreeBox"), "");
}

} // namespace
} // namespace vallowyn
