#pragma once

#include <vector>

#include "core/rewards/Reward.h"

namespace vallowyn {

// Asks for the icons of granted rewards to fly to their places on the screen.
struct RewardAnimationEvent {
    bool Is3DSpace = false; // they start in the scene rather than at the last tap
    bool CanInteract = false;
    bool IsSurgeItem = false;
    std::vector<Reward> Rewards = {};
};

} // namespace vallowyn
