#pragma once

#include <string>

#include "base/async/Scope.h"
#include "contracts/social/IHeadStartRewardService.h"

namespace vallowyn {

class IGroupService;
class ITieredRewardService;

// Turns an accepted head-start claim into its rewards. It lives with the game, not with the screen that asked, so a
// claim that has been sent is paid even when that screen is closed before the answer.
class HeadStartRewardService final : public Scope, public IHeadStartRewardService {
public:
    HeadStartRewardService(IGroupService& groups, ITieredRewardService& tieredRewards)
        : _groups(groups), _tieredRewards(tieredRewards) {}

    Task<bool> ClaimHeadStartReward(std::string lteContextId, std::string userId, std::string tieredRewardId,
                                    int keyCount) override;

private:
    IGroupService& _groups;
    ITieredRewardService& _tieredRewards;
};

} // namespace vallowyn
