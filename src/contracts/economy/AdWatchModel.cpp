/*
 * Names the columns of the ad configuration sheet and the saved fields of the player's progress
 * with ads.
 */
#include "contracts/economy/AdWatchModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void AdWatchConfigurationDefinition::Describe(Fields<AdWatchConfigurationDefinition>& fields) {
    // Base adds the fields of StaticDataDefinition to these. Units differ between columns: boost
    // times are in hours and an offer's lifetime is in minutes, while AdHocAd counts seconds, so a
    // lifetime of 5 corresponds to a TimeRemaining of 300.
    fields.Base<StaticDataDefinition>()
        .Field("ad_milestone_count", &AdWatchConfigurationDefinition::AdMilestoneCount)
        .Field("ad_milestone_reward", &AdWatchConfigurationDefinition::AdMilestoneReward)
        .Field("stackable_ad_boost_id", &AdWatchConfigurationDefinition::StackableAdBoostId)
        .Field("stackable_ad_time_per_boost_in_hours", &AdWatchConfigurationDefinition::StackableAdTimePerBoostInHours)
        .Field("stackable_ad_max_time_boosted_in_hours",
               &AdWatchConfigurationDefinition::StackableAdMaxTimeBoostedInHours)
        .Field("stackable_ad_image", &AdWatchConfigurationDefinition::StackableAdImage)
        .Field("ad_hoc_ads_per_hour", &AdWatchConfigurationDefinition::AdHocAdsPerHour)
        .Field("ad_hoc_ad_lifetime_in_minutes", &AdWatchConfigurationDefinition::AdHocAdLifetimeInMinutes)
        .Field("ad_hoc_reward", &AdWatchConfigurationDefinition::AdHocAdReward)
        .Field("ad_hoc_vip_reward", &AdWatchConfigurationDefinition::AdHocAdVIPReward)
        .Field("ad_hoc_ad_skip_watch_chance", &AdWatchConfigurationDefinition::AdHocAdSkipWatchChance)
        .Field("ad_hoc_ad_image", &AdWatchConfigurationDefinition::AdHocAdImage);
}

void AdWatchModel::Describe(Fields<AdWatchModel>& fields) {
    // Just these three are saved. The configuration, the open offers and the running boost are
    // not, so they have to be filled in again on a new model; the boost's end survives as
    // stackableBoostExpiresAt.
    fields.Field("NextMilestoneReward", &AdWatchModel::NextMilestoneReward)
        .Field("adsWatchedForMilestone", &AdWatchModel::AdsWatchedForMilestone)
        .Field("stackableBoostExpiresAt", &AdWatchModel::StackableBoostExpiresAt);
}

} // namespace vallowyn
