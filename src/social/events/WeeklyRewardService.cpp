#include "social/events/WeeklyRewardService.h"

#include <string>
#include <utility>

#include "contracts/economy/ITieredRewardService.h"
#include "contracts/social/GroupModel.h"
#include "contracts/social/IGroupService.h"

namespace vallowyn {

// The server's record of the tier is what offers it again, so it is cleared before anything is granted: a clearing
// that fails leaves the tier to be claimed later rather than paid twice.
Task<bool> WeeklyRewardService::ClaimUnclaimedWeeklyTier() {
    const auto own = _groups.GetLocalPlayerFromGroup();
    if (_isClaiming || !own || own->UnclaimedWeeklyTierId.empty()) co_return false;
    std::string tierId = own->UnclaimedWeeklyTierId;
    const int count = own->UnclaimedWeeklyTierCount;

    _isClaiming = true;
    const auto cleared = co_await _groups.ClearUnclaimedWeeklyTieredData();
    _isClaiming = false;
    if (cleared.HasError()) {
        if (own->UnclaimedWeeklyTierId.empty()) {
            own->UnclaimedWeeklyTierId = std::move(tierId);
            own->UnclaimedWeeklyTierCount = count;
        }
        co_return false;
    }
    _tieredRewards.GrantRewards(tierId, count);
    co_return true;
}

} // namespace vallowyn
