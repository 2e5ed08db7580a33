/*
 * Runs rewarded ads through a started game, from queueing to payment, milestones, timed offers and
 * the stackable boost. Watching an ad first sets how the simulated sheet answers, then queues the
 * ad and runs a second, so that the result has settled before a test looks at it. The count of
 * reward callbacks and the service's own milestone counter are kept apart, which lets a test tell
 * payment from progress. Tests that change a definition sheet or ad availability restart the game
 * before relying on the change.
 */
#include "economy/ads/AdWatchService.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/RewardAnimationEvent.h"
#include "core/time/TimeHelper.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/SharedPlayerService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

constexpr std::int64_t Hour = 3600;

class RewardedAds : public GameTest {
protected:
    RewardedAds() {
        // The numbers the tests lean on: three ads to a milestone, two boosted hours per ad up to
        // four, four offers an hour, each living five minutes. A skip chance of 0 makes offers
        // require an ad, which the early closing test asserts before it goes on.
        Sheet("AdWatchConfigurationDefinition", R"({
            "ad_milestone_count": 3, "ad_milestone_reward": "RR:G:LootTable:LT_Milestone:1",
            "stackable_ad_boost_id": "B_Ads", "stackable_ad_time_per_boost_in_hours": 2,
            "stackable_ad_max_time_boosted_in_hours": 4,
            "ad_hoc_ads_per_hour": 4, "ad_hoc_ad_lifetime_in_minutes": 5,
            "ad_hoc_reward": "RR:G:Resource:R_IdleCurrency:10", "ad_hoc_ad_skip_watch_chance": 0})");
        Sheet("LootTableDefinition", R"({"LT_Milestone": [
            {"reward_type": "Resource", "reward_id": "R_SocialKey", "min_count": 1, "max_count": 1, "weight": 1}]})");
        Sheet("BoostDefinition", R"([{"id": "B_Ads", "type": "SpeedMultiplier", "base_boost_value": 1}])");
        Sheet("FeatureDefinition",
              R"([{"id": "F_Ads", "feature": "AdHocAdWatch", "initially_available": true, "enabled": true}])");
        // Set before Start, so that a question raised by the consent flow is answered with yes.
        Client.Local.Sheets.SetUnattendedAnswer(true);
        Start();
        RunSeconds(1); // the consent flow, and the first ads
    }

    // Fetched through Game() on each call, so that no reference to the service is kept across a
    // Restart.
    AdWatchService& Ads() { return Game().AdWatch; }
    int Watched() { return Ads().GetAdWatches()->AdsWatchedForMilestone.Value(); }

    // Queues an ad, which the player watches to its end or closes early.
    void Watch(AdWatchType type, bool toTheEnd = true, const std::string& offerId = {}) {
        Client.Local.Sheets.SetUnattendedAnswer(toTheEnd);
        Ads().QueueAdWatch(type, [this](bool) { ++Paid; }, offerId);
        RunSeconds(1);
    }

    // Relies on the new offer being added at the end of the list. The shared pointer keeps the
    // offer readable after the service has dropped it, which the tests use to claim the same id
    // again.
    std::shared_ptr<AdHocAd> NewOffer() {
        Ads().GenerateAdHocAd();
        return Ads().GetAdWatches()->AdHocAds.Items().back();
    }

    int Paid = 0;
};

TEST_F(RewardedAds, AnAdClosedEarlyEarnsNothingAndTheNextOneMustBeWatchedToo) {
    Watch(AdWatchType::Default, /*toTheEnd=*/false);
    EXPECT_FALSE(Ads().IsWatchingAd());
    EXPECT_EQ(Paid, 0);
    EXPECT_EQ(Watched(), 0);

    Watch(AdWatchType::Default, /*toTheEnd=*/false);
    EXPECT_EQ(Paid, 0) << "another ad was loaded, so the reward is not given away";

    Watch(AdWatchType::Default);
    EXPECT_EQ(Paid, 1);
    EXPECT_EQ(Watched(), 1);
    EXPECT_FALSE(Logged.Saw("ad not loaded"));
}

TEST_F(RewardedAds, AnOfferClosedEarlyCanBeClaimedAgainAndPaysOnce) {
    std::vector<RewardAnimationEvent> flights;
    // Declared after the vector it fills, so it is destroyed first and the handler cannot outlive
    // its target.
    const Subscription listening = MessageBroker::Default().Subscribe<RewardAnimationEvent>(
        Owner, [&](const RewardAnimationEvent& event) { flights.push_back(event); });
    const auto offer = NewOffer();
    ASSERT_TRUE(offer->RequiresAdWatch);
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->AdHocAdGuid.Value(), offer->Id);

    Watch(AdWatchType::AdHoc, /*toTheEnd=*/false, offer->Id);
    EXPECT_FALSE(offer->IsShowing);
    EXPECT_EQ(Balance("R_IdleCurrency"), 0);

    Watch(AdWatchType::AdHoc, /*toTheEnd=*/true, offer->Id);
    EXPECT_EQ(Balance("R_IdleCurrency"), 10);
    EXPECT_EQ(Paid, 1);
    EXPECT_TRUE(Ads().GetAdWatches()->AdHocAds.empty());
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->AdHocAdGuid.Value(), "");
    ASSERT_EQ(flights.size(), 1u) << "the reward flies in once";
    EXPECT_FALSE(flights[0].Is3DSpace);
    EXPECT_EQ(flights[0].Rewards.at(0).Id, "R_IdleCurrency");
}

TEST_F(RewardedAds, AnOfferThatNeedsNoAdPaysAtOnce) {
    Logged.Allow("requestedAd is null");
    Sheet("AdWatchConfigurationDefinition", R"({"ad_hoc_reward": "RR:G:Resource:R_IdleCurrency:10",
                                                "ad_hoc_ad_skip_watch_chance": 1})");
    Restart();
    const auto offer = NewOffer();
    ASSERT_FALSE(offer->RequiresAdWatch);

    // The sheet would close an ad early, and no time is run before the checks. The payment can
    // therefore come only from the queueing call itself.
    Client.Local.Sheets.SetUnattendedAnswer(false);
    Ads().QueueAdWatch(AdWatchType::AdHoc, {}, offer->Id);
    EXPECT_EQ(Balance("R_IdleCurrency"), 10);
    // An offer that skipped its ad still counts as a watched ad, both for the milestone and in the
    // events.
    EXPECT_EQ(Watched(), 1);
    EXPECT_EQ(Client.TelemetryEvents("AdWatchCompleted").size(), 1u);
    EXPECT_EQ(Client.AttributionEvents("rewarded_ad_watched").back()["af_param_1"], JsonValue("AdHoc"));

    Ads().QueueAdWatch(AdWatchType::AdHoc, {}, offer->Id);
    EXPECT_EQ(Balance("R_IdleCurrency"), 10) << "it is gone";
}

TEST_F(RewardedAds, OffersComeAtTheirRateWhileAdsAreOnAndLeaveWhenTheirTimeIsUp) {
    Game().SharedPlayer.ToggleAdWatch(true);
    const auto offers = [this] { return Ads().GetAdWatches()->AdHocAds.size(); };
    Ads().Tick(10'000);
    EXPECT_EQ(offers(), 0u) << "the countdown has not begun";

    // Four offers an hour are one every 3600 / 4 = 900 seconds: after 899 there is none, and one
    // second more brings the first.
    Ads().SetNextAdHocAdSpawned(false);
    Ads().Tick(899);
    EXPECT_EQ(offers(), 0u);
    Ads().Tick(1);
    EXPECT_EQ(offers(), 1u);
    Ads().Tick(1000);
    EXPECT_EQ(offers(), 0u) << "it has lived out its five minutes";

    // An offer made and ended in one long tick.
    Ads().Tick(2000);
    EXPECT_EQ(offers(), 0u);
    // One offer came at 900 seconds and one within the 3000 seconds since. Those hold three whole
    // intervals, so a long tick does not make up for each interval that passed.
    EXPECT_EQ(Client.TelemetryEvents("AdHocAdSpawned").size(), 2u);
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->AdHocAdGuid.Value(), "");

    Game().SharedPlayer.ToggleAdWatch(false);
    Ads().Tick(10'000);
    EXPECT_EQ(Client.TelemetryEvents("AdHocAdSpawned").size(), 2u);
}

TEST_F(RewardedAds, StackableAdsAddTimeUpToTheirMaximumAndTheBoostEndsEvenWithAdsOff) {
    Logged.Allow("Stackable ad boost already maxed out.");
    Watch(AdWatchType::Stackable);
    // Within a second, because Watch lets the game run for one second after queueing.
    EXPECT_NEAR(Ads().GetStackableAdRemainingTimeInSeconds(), 2 * Hour, 1);
    EXPECT_EQ(Ads().GetBoosts().size(), 1u);
    EXPECT_EQ(Paid, 1);

    // Two hours left and two more would reach the maximum; a second less would not.
    const auto leaving = [this](std::int64_t seconds) {
        const std::int64_t endsAt = TimeHelper::CurrentUTCTimeInSeconds() + seconds;
        Await(Ads().LoadUserData(fmt::format(R"({{"stackableBoostExpiresAt": {}}})", endsAt)));
    };
    // The limit is tested with the next ad included: 2 + 2 hours equals the maximum of 4, so the
    // ad is refused. With one second less the sum is 4 hours minus 1 second, and the ad is
    // accepted.
    leaving(2 * Hour);
    EXPECT_TRUE(Ads().IsStackableAdMaxTimeReached());
    Watch(AdWatchType::Stackable);
    EXPECT_EQ(Paid, 1);
    EXPECT_TRUE(Logged.Saw("Stackable ad boost already maxed out."));

    leaving(2 * Hour - 1);
    EXPECT_FALSE(Ads().IsStackableAdMaxTimeReached());
    Watch(AdWatchType::Stackable);
    EXPECT_EQ(Paid, 2);
    EXPECT_NEAR(Ads().GetStackableAdRemainingTimeInSeconds(), 4 * Hour - 1, 1);
    EXPECT_EQ(Client.TelemetryEvents("MaxStackableAdTimeReached").size(), 2u);

    // The boost comes back after a reload, with the same end.
    const std::int64_t endsAt = Ads().GetAdWatches()->StackableBoostExpiresAt.Value();
    Restart();
    EXPECT_EQ(Ads().GetBoosts().size(), 1u);
    EXPECT_EQ(Ads().GetAdWatches()->StackableBoostExpiresAt.Value(), endsAt);

    Game().SharedPlayer.ToggleAdWatch(false);
    // The wall clock decides the end: it jumps four hours, while the tick itself is only one
    // second long. The tick is still needed to notice the end and clear the boost, leaving -1 for
    // none.
    Loop().SkipWallTime(4 * Hour);
    Ads().Tick(1);
    EXPECT_TRUE(Ads().GetBoosts().empty());
    EXPECT_EQ(Ads().GetAdWatches()->StackableBoostExpiresAt.Value(), -1);
}

TEST_F(RewardedAds, EveryWatchedAdCountsTowardsTheMilestoneAndTheRestCarriesOver) {
    Logged.Allow("Default ad not loaded");
    // The reward is already rolled from the loot table and stored as a plain reward string. The
    // table has a single row, so the result is certain.
    EXPECT_EQ(Ads().GetAdWatches()->NextMilestoneReward, "RR:G:Resource:R_SocialKey:1");
    for (int ad = 0; ad < 2; ++ad) Watch(AdWatchType::FreeRewardBox);
    EXPECT_TRUE(Ads().ClaimMilestoneReward().HasError(IAdWatchService::ErrorCodes::AdWatchCountNotMet));
    EXPECT_EQ(Balance("R_SocialKey"), 0);

    for (int ad = 0; ad < 2; ++ad) Watch(AdWatchType::SkipGeneratorTime);
    // Four ads against a milestone of three give 3 - 4 = -1. The claim takes three and leaves one,
    // so two more are needed for the next.
    EXPECT_EQ(Ads().GetRemainingAdWatchesUntilNextMilestone(), -1);
    EXPECT_TRUE(Ads().ClaimMilestoneReward().Response);
    EXPECT_EQ(Balance("R_SocialKey"), 1);
    EXPECT_EQ(Watched(), 1);
    EXPECT_EQ(Ads().GetRemainingAdWatchesUntilNextMilestone(), 2);
    EXPECT_EQ(Paid, 4);

    Restart();
    EXPECT_EQ(Watched(), 1);
    EXPECT_EQ(Ads().GetAdWatches()->NextMilestoneReward, "RR:G:Resource:R_SocialKey:1");
}

TEST_F(RewardedAds, WithoutAnAdTheRewardIsGivenAtOnce) {
    Logged.Allow("Failed to load");
    Logged.Allow("ad not loaded");
    Client.Local.Ads.SetAvailable(false);
    Restart();
    // Closing early would earn nothing if an ad were shown, so two payments prove that none was.
    Watch(AdWatchType::Default, /*toTheEnd=*/false);
    Watch(AdWatchType::Default, /*toTheEnd=*/false);
    EXPECT_EQ(Paid, 2);
    EXPECT_TRUE(Logged.Saw("Default ad not loaded. Grant reward directly."));
}

TEST_F(RewardedAds, AnEmptySectionLoadsAsNoProgress) {
    Watch(AdWatchType::Default);
    // Loading replaces the state in memory: the ad just watched is gone, and no new milestone
    // reward is rolled in its place.
    Await(Ads().LoadUserData("{}"));
    EXPECT_EQ(Watched(), 0);
    EXPECT_TRUE(Ads().GetAdWatches()->NextMilestoneReward.empty());
    EXPECT_TRUE(Ads().GetBoosts().empty());
}

} // namespace
} // namespace vallowyn
