#pragma once

#include <string>

#include "base/reflect/Enum.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

VALLOWYN_ENUM(TieredRewardType, HighestOnly, AllAchieved);

// Says which of the reached tiers pay, in the table of the same id.
struct TieredRewardDefinition : StaticDataDefinition {
    std::string Name;
    std::string Description;
    TieredRewardType GrantType = TieredRewardType::HighestOnly;

    static void Describe(Fields<TieredRewardDefinition>& fields);
};

struct TieredRewardItem : StaticDataItem {
    RewardString Reward;
    int CountRequired = 0;
    std::string Title;

    static void Describe(Fields<TieredRewardItem>& fields);
};

// Tiers in ascending order of need.
struct TieredRewardTableDefinition : ItemizedStaticDataDefinition<TieredRewardItem> {
    // These read CountRequired as the total at which a tier is reached. The index is -1 below the first tier.
    bool IsEarned(int index, int totalCount) const;
    int GetCurrentTieredRewardIndex(int totalCount) const;

    // These read it as the size of a tier, each following the one before. Beyond the last tier the answer is -1.
    int GetTotalCountRequired() const;
    int GetCurrentCountRequired(int totalCount) const;
    int GetCurrentCountAccrued(int totalCount) const;
};

} // namespace vallowyn
