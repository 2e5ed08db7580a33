#pragma once

#include "base/async/Task.h"

namespace vallowyn {

// Pays the weekly tier that the community's keys left to the local member.
class IWeeklyRewardService {
public:
    virtual ~IWeeklyRewardService() = default;

    // Clears the member's unclaimed tier at the server, and grants its rewards once that has been stored. Answers
    // whether it did; without an unclaimed tier, or when the clearing fails, nothing is granted and the tier stays.
    virtual Task<bool> ClaimUnclaimedWeeklyTier() = 0;
};

} // namespace vallowyn
