#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rewards/Reward.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// The state with which any screen opens the form that lists what a reward box can hold.
struct RewardContentsState {
    bool Claimable = false;
    bool CanAdWatch = false;
    bool IsTaskContext = false;
    std::vector<Reward> RequiredMergeObjects; // listed in task mode
    bool IsStoreContext = false;
    std::int64_t NextClaimTime = 0;  // UTC seconds at which a free box can next be taken
    std::optional<Reward> ClaimCost; // a currency, or a product bought for real money
    RewardString RewardString = RewardString::Empty();
    std::function<void()> OnClaim = {};

    std::string_view Missing() const { return RewardString.IsEmpty() ? "it was opened without a reward box" : ""; }
};

// Replaces the state of an open contents form, which then shows it.
struct RewardContentRefreshRequested {
    RewardContentsState State;
};

// The state of the form that lists a box's odds by rarity.
struct RewardDropTableState {
    std::string RewardBoxId;

    std::string_view Missing() const { return RewardBoxId.empty() ? "it was opened without a reward box" : ""; }
};

// The state of the form that shows a merge object's chain.
struct MergeObjectChainState {
    std::string MergeObjectDefinitionId;
};

} // namespace vallowyn
