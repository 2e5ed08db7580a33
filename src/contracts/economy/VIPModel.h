#pragma once

#include <cstdint>

#include "base/reactive/Property.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// The terms of the VIP pass.
struct VIPConfigurationDefinition : StaticDataDefinition {
    int DefaultLengthInDays = 0;
    int MaximumLengthInDays = 0; // counted from now
    RewardString InstantRewardBox;

    static void Describe(Fields<VIPConfigurationDefinition>& fields);
};

// The player's VIP time. Each load makes a new model.
struct VIPModel {
    ModelProperty<std::int64_t> ExpiresAt; // UTC seconds; 0 for a player who never had the pass
    ModelProperty<int> Count;              // passes of the default length so far

    bool IsVIPActive() const;

    static void Describe(Fields<VIPModel>& fields);
};

} // namespace vallowyn
