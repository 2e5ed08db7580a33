/*
 * Decides from one row of the sheet and the facts which reminders are due and when, then schedules
 * them. RemindersFor only computes; ScheduleRemindersFor adds the texts and keeps a failure within
 * its row. A delay is mostly the seconds until an event plus the row's offset, and the row's
 * context names a store item or holds a number, depending on the type.
 */
#include "backend/notifications/ReminderRules.h"

#include <stdexcept>

#include "base/math/Rounding.h"
#include "base/text/Numbers.h"
#include "contracts/backend/ILocalNotificationService.h"
#include "contracts/economy/StoreModel.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger ReminderRulesLog("NotificationContextService");

using enum LocalNotificationType;

bool IsAboutTheStore(LocalNotificationType type) {
    return type == FreeGachaAvailable || type == FreeGachaClaim || type == StoreItemsRefreshed ||
           type == VIPExpirationWarning || type == VIPExpired;
}

int NumberIn(const LocalNotificationDefinition& row) {
    const auto number = ParseInt(row.Context);
    if (!number) throw std::invalid_argument(fmt::format("Its context \"{}\" is no whole number.", row.Context));
    return *number;
}

// The caller computes the delay before the condition is looked at. Where the arithmetic itself
// needs the condition, as in the division by the idle rate, the case tests it first and does not
// come here.
std::vector<Reminder> When(bool condition, const char* topic, std::int64_t delayInSeconds) {
    if (!condition) return {};
    return {{topic, delayInSeconds}};
}

std::vector<Reminder> FreeItemReminders(const LocalNotificationDefinition& row, const ReminderFacts& facts) {
    const std::int64_t offset = row.ScheduleOffsetInSeconds;
    std::vector<Reminder> reminders;
    for (const auto& item : facts.StoreItems) {
        if (item->Definition->Id != row.Context) continue;

        const std::int64_t availableAt = item->GetNextPurchaseableAt();
        if (row.NotificationType == FreeGachaAvailable) {
            if (item->PurchaseCountLimitMet() || !item->IsInPurchaseBounds()) continue;
            reminders.push_back({"freeGachaAvailable", TimeHelper::GetTimeRemaining(availableAt) + offset});
        } else if (TimeHelper::IsTimeInThePast(availableAt)) {
            // The item can be had already, so the delay counts to its expiry: with 7200 seconds
            // left, an offset of -3600 reminds an hour before the end.
            reminders.push_back({"freeGachaClaim", TimeHelper::GetTimeRemaining(item->ExpiresAt) + offset});
        }
    }
    return reminders;
}

} // namespace

std::vector<Reminder> RemindersFor(const LocalNotificationDefinition& row, const ReminderFacts& facts) {
    // Tested ahead of the switch, so for a player without store reminders a bad number in a VIP
    // row is not even read.
    if (IsAboutTheStore(row.NotificationType) && !facts.WantsStoreReminders) return {};

    const std::int64_t offset = row.ScheduleOffsetInSeconds;
    const std::int64_t vipSecondsLeft = TimeHelper::GetTimeRemaining(facts.VipExpiresAt);
    switch (row.NotificationType) {
    case AdWatch: return When(facts.AdBoostSecondsLeft > 0, "adWatch", facts.AdBoostSecondsLeft + offset);
    case TaskClaim: return When(facts.CanCompleteTask, "taskClaim", offset);
    case TimeAway: return {{"timeAway", offset}};
    case FreeGachaAvailable:
    case FreeGachaClaim: return FreeItemReminders(row, facts);
    case OfflineAccumulation:
        // An island that produces nothing never fills its store.
        if (facts.IdleCurrencyPerSecond <= 0) return {};
        // The time an empty store takes to fill: 7200 at 0.5 a second gives 14400 seconds.
        return {{"idleCurrencyClaim", RoundToInt(facts.MaxIdleCurrency / facts.IdleCurrencyPerSecond)}};
    case DayNightTransition: return {{"dayNightTransition", ToInt64(facts.SecondsToNextCycle) + offset}};
    case GeneratorsFull:
        return When(facts.LongestGeneratorSeconds > 0, "generatorsFull", facts.LongestGeneratorSeconds + offset);
    case GeneratorNotStarted: return When(facts.HasWaitingGenerator, "generatorNotStarted", offset);
    case LevelUpReady: return When(facts.CanLevelUp, "levelUpReady", offset);
    case NewPledgeTask:
        // Zero still counts, as a pledge that is due now, so the test is not the "> 0" of the
        // other timers.
        return When(facts.SecondsToNextPledge >= 0, "newPledgeTask", facts.SecondsToNextPledge + offset);
    case TovrelClaim: return When(facts.CanClaimLadderItem, "tovrelClaim", facts.SecondsToFirstPlanting + offset);
    case VIPExpirationWarning:
        if (vipSecondsLeft <= 0) return {};
        // The context holds the hours of warning: with 172800 seconds left and "24", the delay is
        // 172800 - 86400 = 86400. With less time left than the warning asks for, it turns
        // negative.
        return {{"vipExpirationWarning", vipSecondsLeft - TimeHelper::HoursToSeconds(NumberIn(row))}};
    case VIPExpired: return When(vipSecondsLeft > 0, "vipExpired", vipSecondsLeft);
    case CommunityImpactClaim: return When(facts.HasCommunityReward, "tovrelClaim", offset);
    case DistanceToAdMilestoneReward:
        // Strictly fewer: a context of "3" reminds at two ads left, not at three.
        return When(facts.AdsUntilMilestone < NumberIn(row), "distanceToAdMilestoneReward", offset);
    case NotSupported:
    case StoreItemsRefreshed: break;
    }
    return {};
}

void ScheduleRemindersFor(const LocalNotificationDefinition& row, const ReminderFacts& facts,
                          const ILocalizationService& texts, ILocalNotificationService& notifications) {
    try {
        // The whole list is made before the first call, so a row with a bad number schedules
        // nothing.
        for (const Reminder& reminder : RemindersFor(row, facts)) {
            notifications.ScheduleLocalNotification(reminder.Topic, reminder.Topic, reminder.DelayInSeconds,
                                                    texts.Get(row.Title), texts.Get(row.Body));
        }
    } catch (const std::exception& failure) {
        ReminderRulesLog.Error("Skipped the notification {}. {}", row.Id, failure.what());
    }
}

} // namespace vallowyn
