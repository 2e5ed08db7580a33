/*
 * Maps the sheets of limited-time events, community weeks and leaderboard tiers to their types,
 * and registers the three definitions with the static data. An event refers to its rewards by id,
 * while its leaderboard tiers are found by sharing the event's own id.
 */
#include "contracts/social/SocialDefinitions.h"

#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

// The column head_start_tiered_reward has no _id ending, unlike the milestone one, so the names
// can't be derived from one another.
void LTEDefinition::Describe(Fields<LTEDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &LTEDefinition::Name)
        .Field("description", &LTEDefinition::Description)
        .Field("starts_at", &LTEDefinition::StartsAt)
        .Field("ends_at", &LTEDefinition::EndsAt)
        .Field("context", &LTEDefinition::Context)
        .Field("head_start_tiered_reward", &LTEDefinition::HeadStartTieredReward)
        .Field("leaderboard_resource_id", &LTEDefinition::LeaderboardResourceId)
        .Field("leaderboard_milestone_tiered_reward_id", &LTEDefinition::LeaderboardMilestoneTieredRewardId)
        .Field("host", &LTEDefinition::Host)
        .Field("leaderboard_cohort_size", &LTEDefinition::LeaderboardCohortSize)
        .Field("leaderboard_page_size", &LTEDefinition::LeaderboardPageSize)
        .Field("leaderboard_page_offset", &LTEDefinition::LeaderboardPageOffset);
}

void SocialEventDefinition::Describe(Fields<SocialEventDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &SocialEventDefinition::Name)
        .Field("description", &SocialEventDefinition::Description)
        .Field("map_id", &SocialEventDefinition::MapId)
        .Field("starts_at", &SocialEventDefinition::StartsAt)
        .Field("ends_at", &SocialEventDefinition::EndsAt)
        .Field("merge_grids_to_clear_on_end", &SocialEventDefinition::MergeGridsToClearOnEnd)
        .Field("resources_to_reset_on_end", &SocialEventDefinition::ResourcesToResetOnEnd)
        .Field("reset_player_stats_on_event_start", &SocialEventDefinition::ResetPlayerStatsOnEventStart)
        .Field("tiered_reward_id", &SocialEventDefinition::TieredRewardId);
}

// Both conditions are read for each tier, and a rank_required of 0 hands the choice to the band. A
// tier with rank 3 and band 0.1 therefore goes by the rank alone.
void LeaderboardTierItem::Describe(Fields<LeaderboardTierItem>& fields) {
    fields.Field("reward", &LeaderboardTierItem::Reward)
        .Field("rank_required", &LeaderboardTierItem::RankRequired)
        .Field("band_percentage_required", &LeaderboardTierItem::BandPercentageRequired);
}

// The leaderboard is registered differently because one definition holds a list of tier rows,
// where each of the other two holds its values directly.
void RegisterSocialDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdMapped<LTEDefinition>();
    sheets.AddIdMapped<SocialEventDefinition>();
    sheets.AddIdTabbed<LeaderboardDefinition>();
}

} // namespace vallowyn
