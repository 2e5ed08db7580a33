#pragma once

#include <string>

#include "base/async/Task.h"
#include "base/reflect/Enum.h"
#include "base/reflect/Fields.h"
#include "core/services/ServiceInterfaces.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

VALLOWYN_ENUM(LocalNotificationType, NotSupported, AdWatch, TaskClaim, TimeAway, FreeGachaAvailable, FreeGachaClaim,
              OfflineAccumulation, DayNightTransition, GeneratorsFull, GeneratorNotStarted, LevelUpReady,
              StoreItemsRefreshed, NewPledgeTask, TovrelClaim, VIPExpirationWarning, VIPExpired, CommunityImpactClaim,
              DistanceToAdMilestoneReward);

// One kind of reminder.
struct LocalNotificationDefinition : StaticDataDefinition {
    LocalNotificationType NotificationType = LocalNotificationType::NotSupported;

    // Localization keys.
    std::string Title;
    std::string Body;

    int ScheduleOffsetInSeconds = 0;

    // A store item's id, a number of hours or a count, by type.
    std::string Context;

    static void Describe(Fields<LocalNotificationDefinition>& fields);
};

// Decides from the state of the game what to remind the player of while they are away.
class INotificationContextService : public virtual IStaticDataService {
public:
    virtual void ClearLocalNotifications() = 0;
    virtual Task<> ScheduleLocalNotifications() = 0;
};

} // namespace vallowyn
