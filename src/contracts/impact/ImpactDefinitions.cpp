/*
 * Ties the columns of the impact sheets to the fields of their definitions and registers both
 * sheets. The settings go in as a single config, the ladder as a tab of items whose rows are
 * TovrelRewardLadderLevel.
 */
#include "contracts/impact/ImpactDefinitions.h"

#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

void TovrelConfigurationDefinition::Describe(Fields<TovrelConfigurationDefinition>& fields) {
    using Self = TovrelConfigurationDefinition;
    // The base's fields are added first, then those of this definition.
    fields.Base<StaticDataDefinition>()
        .Field("boost_id", &Self::BoostId)
        .Field("trees_per_multiplier", &Self::TreesPerMultiplier)
        .Field("multiplier_effect", &Self::MultiplierEffect)
        .Field("real_tree_effect_icon", &Self::RealTreeEffectIcon)
        .Field("tree_begin_planting_timer_in_seconds", &Self::TreeBeginPlantingTimerInSeconds);
}

void TovrelRewardLadderLevel::Describe(Fields<TovrelRewardLadderLevel>& fields) {
    using Self = TovrelRewardLadderLevel;
    // The strings must match the column names in the data; the members can be renamed freely, as
    // "cta" filling CTA shows.
    fields.Field("points_required", &Self::PointsRequired)
        .Field("asset", &Self::Asset)
        .Field("free_tier_rewards", &Self::FreeTierRewards)
        .Field("paid_tier_rewards", &Self::PaidTierRewards)
        .Field("share_rewards", &Self::ShareRewards)
        .Field("tooltip_title", &Self::TooltipTitle)
        .Field("tooltip_desc", &Self::TooltipDesc)
        .Field("repeat_point", &Self::RepeatPoint)
        .Field("cta", &Self::CTA);
}

void RegisterImpactDefinitions(StaticDataMappings& sheets) {
    sheets.AddConfig<TovrelConfigurationDefinition>();
    sheets.AddItemizedTab<TovrelRewardLadderDefinition>();
}

} // namespace vallowyn
