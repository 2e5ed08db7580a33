#pragma once

#include <memory>

#include "base/async/Task.h"

namespace vallowyn {

struct SocialEventDefinition;

// Pays the weekly tier that the community's keys left to the local member.
class IWeeklyRewardService {
public:
    virtual ~IWeeklyRewardService() = default;

    // Clears the member's unclaimed tier at the server, and grants its rewards once that has been stored. Answers
    // whether it did; without an unclaimed tier, or when the clearing fails, nothing is granted and the tier stays.
    virtual Task<bool> ClaimUnclaimedWeeklyTier() = 0;

    // Closes a week that has ended, once for the whole community: the keys of its members become the tier that each
    // who gathered any may claim, and the counters start again. Answers whether the members' records changed.
    virtual Task<bool> CloseWeek(std::shared_ptr<const SocialEventDefinition> week) = 0;
};

} // namespace vallowyn
