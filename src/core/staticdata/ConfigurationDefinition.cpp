/*
 * Binds the members of the two configuration types to the keys under which static data supplies
 * them. Each Describe starts with the fields of the base, then pairs a key with a member pointer
 * and, for nearly all, a snake-case alias. The key and alias strings are the contract with the
 * data: a member can be renamed freely, but changing a string cuts off the sheets that use it. A
 * new member needs an entry here as well as its declaration.
 */
#include "core/staticdata/ConfigurationDefinition.h"

#include "base/json/Json.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

// Sheets spell their keys either way.
void ConfigurationDefinition::Describe(Fields<ConfigurationDefinition>& fields) {
    using Self = ConfigurationDefinition;
    fields.Base<StaticDataDefinition>();
    fields.Field("EmptyPlantableBoostId", &Self::EmptyPlantableBoostId).Alias("empty_plantable_boost_id");
    // Held as a RewardString, which does not check its entries on construction, so a malformed
    // cost is noticed only when the rewards are read from it.
    fields.Field("TaskPoolRefreshCost", &Self::TaskPoolRefreshCost).Alias("task_pool_refresh_cost");
    // The two task pool intervals count whole minutes, while the other durations of this type are
    // in seconds: 90 here is an hour and a half.
    fields.Field("TaskPoolFreeRefreshIntervalMinutes", &Self::TaskPoolFreeRefreshIntervalMinutes)
        .Alias("task_pool_free_refresh_interval_minutes");
    fields.Field("TaskPoolAdwatchRefreshIntervalMinutes", &Self::TaskPoolAdwatchRefreshIntervalMinutes)
        .Alias("task_pool_adwatch_refresh_interval_minutes");
    fields.Field("CurrencyBurstMultiplier", &Self::CurrencyBurstMultiplier).Alias("currency_burst_multiplier");
    // Formulas are bound as plain text. Nothing here parses them, so a mistake in one does not
    // show at this point.
    fields.Field("InstantPayoutCostFormula", &Self::InstantPayoutCostFormula).Alias("instant_payout_cost_formula");
    fields.Field("InstantPayoutCostFreeInSeconds", &Self::InstantPayoutCostFreeInSeconds)
        .Alias("instant_payout_cost_free_in_seconds");
    fields.Field("MergeObjectBurstMultiplier", &Self::MergeObjectBurstMultiplier)
        .Alias("merge_object_burst_multiplier");
    fields.Field("TradeExpireDurationInSeconds", &Self::TradeExpireDurationInSeconds)
        .Alias("trade_expire_duration_in_seconds");
    fields.Field("DayNightCycleDurationInSeconds", &Self::DayNightCycleDurationInSeconds)
        .Alias("day_night_cycle_duration_in_seconds");
    // The one number of this type whose member starts out nonzero, at 300 seconds, or five
    // minutes.
    fields.Field("OfflineAccumulationDurationInSeconds", &Self::OfflineAccumulationDurationInSeconds)
        .Alias("offline_accumulation_duration_in_seconds");
    fields.Field("OfflineAccumulationHardCurrencyFormula", &Self::OfflineAccumulationHardCurrencyFormula)
        .Alias("offline_accumulation_hard_currency_formula");
    fields.Field("OfflineAccumulationMaxIdleCurrencyAmount", &Self::OfflineAccumulationMaxIdleCurrencyAmount)
        .Alias("offline_accumulation_max_idle_currency_amount");
    fields.Field("KeyArtPath", &Self::KeyArtPath).Alias("key_art_path");
    fields.Field("PlayerIconPath", &Self::PlayerIconPath).Alias("player_icon_path");
    fields.Field("MergeClonePurchaseDurationInSeconds", &Self::MergeClonePurchaseDurationInSeconds)
        .Alias("merge_clone_purchase_duration_in_seconds");
    fields.Field("MergeCloneDurationInSeconds", &Self::MergeCloneDurationInSeconds)
        .Alias("merge_clone_duration_in_seconds");
    // The two clone formulas share the input MergeLevel but differ in the other one, so a text
    // cannot be moved unchanged from one to the other if it uses that input.
    fields.Field("MergeCloneSpawnFormula", &Self::MergeCloneSpawnFormula).Alias("merge_clone_spawn_formula");
    fields.Field("MergeClonePriceFormula", &Self::MergeClonePriceFormula).Alias("merge_clone_price_formula");
    fields.Field("TimeUntilMergeHintInSeconds", &Self::TimeUntilMergeHintInSeconds)
        .Alias("time_until_merge_hint_in_seconds");
    fields.Field("GoogleAccountLinkReward", &Self::GoogleAccountLinkReward).Alias("google_account_link_reward");
    fields.Field("StoreMergeObjectMinGeneratedPercentage", &Self::StoreMergeObjectMinGeneratedPercentage)
        .Alias("store_merge_object_min_generated_percentage");
    fields.Field("StoreMergeObjectMaxGeneratedPercentage", &Self::StoreMergeObjectMaxGeneratedPercentage)
        .Alias("store_merge_object_max_generated_percentage");
    fields
        .Field("StoreMergeObjectGeneratedCostModifierPercentage",
               &Self::StoreMergeObjectGeneratedCostModifierPercentage)
        .Alias("store_merge_object_generated_cost_modifier_percentage");
    // The one field here with a single spelling.
    fields.Field("Credits", &Self::Credits);
}

void SharedConfigurationDefinition::Describe(Fields<SharedConfigurationDefinition>& fields) {
    using Self = SharedConfigurationDefinition;
    fields.Base<StaticDataDefinition>();
    // Whole minutes, so code that measures in seconds has to multiply by 60: 30 here is 1800
    // seconds.
    fields.Field("SessionInactiveLengthInMinutes", &Self::SessionInactiveLengthInMinutes)
        .Alias("session_inactive_length_in_minutes");
}

} // namespace vallowyn
