/*
 * Takes a snapshot of the game's state as ReminderFacts and runs the reminder definitions over it
 * to schedule local notifications. LoadStaticData has to come first, since without definitions
 * nothing is scheduled. Scheduling can pause while a service is asked, and ClearLocalNotifications
 * may run in that pause; the counter they share lets the resumed run notice this and stop. The
 * gathering methods each fill a part of the facts, and leave the defaults in place where a source
 * has nothing to give.
 */
#include "backend/notifications/NotificationContextService.h"

#include <algorithm>

#include "backend/notifications/ReminderRules.h"
#include "contracts/backend/ILocalNotificationService.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

void NotificationContextService::LoadStaticData(const StaticDataContext& staticData) {
    _localNotificationDefinitions = staticData.GetDefinitions<LocalNotificationDefinition>();
    _configurationDefinition = staticData.GetDefinition<ConfigurationDefinition>();
}

void NotificationContextService::ClearLocalNotifications() {
    // Raised on every clearing, so a scheduling run that is still waiting finds a different number
    // and adds nothing more.
    ++_timesCleared;
    _services.Notifications.ClearAllNotifications();
}

Task<> NotificationContextService::ScheduleLocalNotifications() {
    const auto player = _services.SharedPlayer.GetPlayer();
    // The methods that gather facts use the player without testing it again. They rely on this
    // check, and on running before the first co_await.
    if (_localNotificationDefinitions.empty() || !player || !player->Notification) co_return;
    if (!_services.Narrative.IsIdleFtueComplete() || _services.AdWatch.IsWatchingAd()) co_return;

    ReminderFacts facts = GatherFacts();
    // If this is 4 and a clearing makes it 5 during the wait below, the run ends there. The rows
    // already handled were scheduled before that clearing.
    const int timesCleared = _timesCleared;
    for (const auto& row : _localNotificationDefinitions.Values()) {
        // This is the one fact that has to be awaited, so it is fetched only when a row of this
        // type comes up.
        if (row->NotificationType == LocalNotificationType::CommunityImpactClaim) {
            facts.HasCommunityReward = co_await _services.Tovrel.HasUnclaimedReward();

            // The player has come back while the platform was being asked.
            if (timesCleared != _timesCleared) co_return;
        }
        ScheduleRemindersFor(*row, facts, _services.Localization, _services.Notifications);
    }
}

ReminderFacts NotificationContextService::GatherFacts() const {
    ReminderFacts facts;
    GatherStoreFacts(facts);
    GatherIslandFacts(facts);

    facts.AdBoostSecondsLeft = _services.AdWatch.GetStackableAdRemainingTimeInSeconds();
    facts.AdsUntilMilestone = _services.AdWatch.GetRemainingAdWatchesUntilNextMilestone();

    facts.CanCompleteTask = std::ranges::any_of(_services.TaskChains.GetActiveTaskChains(),
                                                [](const auto& chain) { return chain->CanCompleteActiveTask.Value(); });
    facts.CanLevelUp = _services.ContextualPlayer.CanLevelUp();
    facts.SecondsToNextPledge = _services.TaskChains.GetNextPledgeTaskStartAtInSeconds();

    const ServiceResponse<bool> claim = _services.Ladder.CanClaimCurrentLadderItem();
    // An error from the ladder counts as nothing to claim.
    facts.CanClaimLadderItem = !claim.HasError() && claim.Response;
    facts.SecondsToFirstPlanting = SecondsToFirstPlanting();
    return facts;
}

void NotificationContextService::GatherStoreFacts(ReminderFacts& facts) const {
    facts.WantsStoreReminders = _services.SharedPlayer.GetPlayer()->StoreNotification;
    // With store reminders off, the VIP expiry and the store items keep their defaults and the
    // store is not asked.
    if (!facts.WantsStoreReminders) return;

    facts.VipExpiresAt = _services.Vip.GetVIP()->ExpiresAt.Value();
    const auto categories = _services.Store.GetStoreCategories();
    // The VIP expiry is already set by now, so a failing store costs only the items.
    if (categories.HasError()) return;
    for (const auto& category : categories.Response) {
        for (const auto& [id, item] : category->Items) facts.StoreItems.push_back(item);
    }
}

void NotificationContextService::GatherIslandFacts(ReminderFacts& facts) const {
    // Without a configuration both facts about idle currency keep their defaults. The rate is the
    // payout for a span of one second.
    if (_configurationDefinition) {
        facts.MaxIdleCurrency = _configurationDefinition->OfflineAccumulationMaxIdleCurrencyAmount;
        facts.IdleCurrencyPerSecond = _services.Plantables.GetCurrencyPayoutInSeconds(1);
    }
    facts.SecondsToNextCycle = _services.GameTime.GetNextCycleDurationInSeconds();

    for (const auto& generator : _services.Generators.GetGenerators()) {
        // The maximum tells when the last generator will be done: 30, 120 and 45 seconds left give
        // 120. Without generators the starting value stays.
        facts.LongestGeneratorSeconds = std::max(facts.LongestGeneratorSeconds, generator->RemainingTimeInSeconds());
        if (generator->IsPaused.Value() || generator->IsStopped()) facts.HasWaitingGenerator = true;
    }
}

// The ladder's first rung cannot be claimed until the player's first tree is ready to be planted.
std::int64_t NotificationContextService::SecondsToFirstPlanting() const {
    const auto configuration = _services.Tovrel.GetConfigurationDefinition();
    // Zero stands for no wait, and is also the answer when the configuration is missing or the
    // ladder is past level 0.
    if (!configuration || _services.Ladder.GetModel()->Level.Value() != 0) return 0;

    const std::int64_t grantedAt = _services.SharedPlayer.GetPlayer()->FirstTreeGrantedAt;
    // A tree granted at 1000 with a timer of 600 is ready at 1600. At 1200 that leaves 400
    // seconds, and after 1600 the negative rest is raised to 0.
    return std::max<std::int64_t>(
        0, TimeHelper::GetTimeRemaining(grantedAt + configuration->TreeBeginPlantingTimerInSeconds));
}

} // namespace vallowyn
