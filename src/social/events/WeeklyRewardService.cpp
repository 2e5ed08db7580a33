#include "social/events/WeeklyRewardService.h"

#include <string>
#include <utility>

#include "contracts/economy/ITieredRewardService.h"
#include "contracts/social/GroupModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/SocialDefinitions.h"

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

// The details may be opened again while a week is being closed. Those who ask then wait for that closing: a second
// one would find the week not yet recorded as closed and count again the keys that the first has already cleared.
Task<bool> WeeklyRewardService::CloseWeek(std::shared_ptr<const SocialEventDefinition> week) {
    if (!_closing || !_closing->IsPending()) _closing = Close(std::move(week));
    const Task<bool> closing = *_closing;
    co_return co_await closing;
}

// The community remembers the last week it closed, so whichever member comes first closes it and the others find it
// done. It runs here, not on the screen that asked, so that a closing begun is never cut off halfway through. A member
// who is not among the members yet has not had them read, and would close the week for nobody, its gift lost.
Task<bool> WeeklyRewardService::Close(std::shared_ptr<const SocialEventDefinition> week) {
    const auto group = _groups.GetGroup();
    if (!week || !group || !_groups.GetLocalPlayerFromGroup()) co_return false;
    if (group->LastPlayerStatResetEventId.Value() == week->Id) co_return false;
    co_return !(co_await _groups.ResetPlayerStats(week, week->TieredRewardId)).HasError();
}

} // namespace vallowyn
