#pragma once

#include <cstdint>
#include <string>

#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

class StaticDataMappings;

// A limited-time event, played in a game context of its own. Times are Unix seconds.
struct LTEDefinition : StaticDataDefinition {
    std::string Name;
    std::string Description;
    std::int64_t StartsAt = 0;
    std::int64_t EndsAt = 0; // 0 or less for an event without an end
    std::string Context;
    std::string HeadStartTieredReward;
    std::string LeaderboardResourceId; // gains of this resource score
    std::string LeaderboardMilestoneTieredRewardId;
    std::string Host; // an animal
    int LeaderboardCohortSize = 0;
    int LeaderboardPageSize = 0;
    int LeaderboardPageOffset = 0;

    static void Describe(Fields<LTEDefinition>& fields);
};

// A week of a community. Only its id and its tiered reward are acted on.
struct SocialEventDefinition : StaticDataDefinition {
    std::string Name;
    std::string Description;
    std::string MapId;
    std::int64_t StartsAt = 0;
    std::int64_t EndsAt = 0;
    std::string MergeGridsToClearOnEnd;
    std::string ResourcesToResetOnEnd;
    bool ResetPlayerStatsOnEventStart = false;
    std::string TieredRewardId;

    static void Describe(Fields<SocialEventDefinition>& fields);
};

// What a final rank earns: either a rank of at most RankRequired or, where that is 0, a place in the top band.
struct LeaderboardTierItem : StaticDataItem {
    RewardString Reward;
    int RankRequired = 0;
    float BandPercentageRequired = 0; // 0.1 is the top tenth of the cohort

    static void Describe(Fields<LeaderboardTierItem>& fields);
};

// The tiers of the event with the same id, the best first.
struct LeaderboardDefinition : ItemizedStaticDataDefinition<LeaderboardTierItem> {};

void RegisterSocialDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
