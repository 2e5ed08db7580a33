#pragma once

#include <cstdint>
#include <string>

#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

class StaticDataMappings;

// The settings of real-tree planting.
struct TovrelConfigurationDefinition : StaticDataDefinition {
    std::string BoostId;
    int TreesPerMultiplier = 0;
    float MultiplierEffect = 0; // shown as a percentage
    std::string RealTreeEffectIcon;
    std::int64_t TreeBeginPlantingTimerInSeconds = 0; // from the first tree's grant until it can be planted

    static void Describe(Fields<TovrelConfigurationDefinition>& fields);
};

// One rung of the ladder that tree points climb.
struct TovrelRewardLadderLevel : StaticDataItem {
    int PointsRequired = 0;
    int Asset = 0;
    RewardString FreeTierRewards;
    RewardString PaidTierRewards; // granted in their place to a VIP
    RewardString ShareRewards;
    std::string TooltipTitle;
    std::string TooltipDesc;
    bool RepeatPoint = false; // where the climb goes on after the last rung
    std::string CTA;

    static void Describe(Fields<TovrelRewardLadderLevel>& fields);
};

// The ladder, from the bottom up.
struct TovrelRewardLadderDefinition : ItemizedStaticDataDefinition<TovrelRewardLadderLevel> {
    const ItemList& Levels() const { return Items; }
};

void RegisterImpactDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
