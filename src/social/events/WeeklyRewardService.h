#pragma once

#include <optional>

#include "base/async/Scope.h"
#include "contracts/social/IWeeklyRewardService.h"

namespace vallowyn {

class IGroupService;
class ITieredRewardService;

// Closes the community's weeks, and turns the member's unclaimed weekly tier into its rewards. It lives with the game,
// not with the screen that asked, so a claim that has been sent is paid even when that screen is closed before the
// server answers.
class WeeklyRewardService final : public Scope, public IWeeklyRewardService {
public:
    WeeklyRewardService(IGroupService& groups, ITieredRewardService& tieredRewards)
        : _groups(groups), _tieredRewards(tieredRewards) {}

    Task<bool> ClaimUnclaimedWeeklyTier() override;
    Task<bool> CloseWeek(std::shared_ptr<const SocialEventDefinition> week) override;

private:
    Task<bool> Close(std::shared_ptr<const SocialEventDefinition> week);

    IGroupService& _groups;
    ITieredRewardService& _tieredRewards;
    bool _isClaiming = false;
    std::optional<Task<bool>> _closing;
};

} // namespace vallowyn
