#pragma once

#include <memory>
#include <vector>

#include "contracts/economy/RewardDefinitions.h"
#include "core/rewards/Reward.h"

namespace vallowyn {

// The state of a RewardBox request in the UI queue: rewards that are already granted, and how to show them.
struct RewardBoxItemRequestedEvent {
    std::vector<Reward> Rewards;
    std::shared_ptr<RewardBoxDefinition> Box; // null for a purchase that opened no box
    vallowyn::RewardContext RewardContext = vallowyn::RewardContext::None;
    vallowyn::RewardOptions RewardOptions;
    bool ForceChestOpeningFlow = false;
};

// A reward has moved the game's clock on.
struct TimeSkipped {
    float SkippedTimeInSeconds = 0;
};

} // namespace vallowyn
