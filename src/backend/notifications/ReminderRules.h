#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/INotificationContextService.h"

namespace vallowyn {

class ILocalNotificationService;
class ILocalizationService;
struct StoreItemModel;

// All that reminders depend on, as it stands when the player leaves.
struct ReminderFacts {
    bool WantsStoreReminders = false;
    std::vector<std::shared_ptr<StoreItemModel>> StoreItems;
    std::int64_t VipExpiresAt = 0;

    std::int64_t AdBoostSecondsLeft = 0;
    int AdsUntilMilestone = 0;

    bool CanCompleteTask = false;
    bool CanLevelUp = false;
    std::int64_t SecondsToNextPledge = -1; // negative when none is to come

    double MaxIdleCurrency = 0;
    double IdleCurrencyPerSecond = 0;
    float SecondsToNextCycle = 0;
    int LongestGeneratorSeconds = 0;
    bool HasWaitingGenerator = false;

    bool CanClaimLadderItem = false;
    std::int64_t SecondsToFirstPlanting = 0;
    bool HasCommunityReward = false;
};

// One local notification to schedule: its topic, and how long from now it is due.
struct Reminder {
    std::string Topic;
    std::int64_t DelayInSeconds = 0; // negative when the moment has passed

    bool operator==(const Reminder&) const = default;
};

// What one row of the sheet asks for: usually one reminder or none. Throws when the row lacks a number that it needs.
std::vector<Reminder> RemindersFor(const LocalNotificationDefinition& row, const ReminderFacts& facts);

// Puts them on the device. A bad row is logged and skipped, so that it does not cost the player the others.
void ScheduleRemindersFor(const LocalNotificationDefinition& row, const ReminderFacts& facts,
                          const ILocalizationService& texts, ILocalNotificationService& notifications);

} // namespace vallowyn
