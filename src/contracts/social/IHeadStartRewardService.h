#pragma once

#include <string>

#include "base/async/Task.h"

namespace vallowyn {

// Claims the one head-start reward of an event for a member of a community.
class IHeadStartRewardService {
public:
    virtual ~IHeadStartRewardService() = default;

    // Asks the game server, and grants the tiers of the table that the key count reaches once it has accepted.
    // Answers whether it did; a refusal or a failed call grants nothing.
    virtual Task<bool> ClaimHeadStartReward(std::string lteContextId, std::string userId, std::string tieredRewardId,
                                            int keyCount) = 0;
};

} // namespace vallowyn
