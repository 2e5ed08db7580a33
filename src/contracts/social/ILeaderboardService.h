#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "base/reactive/Event.h"
#include "contracts/backend/LeaderboardModels.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// Keeps the player's standing in the leaderboard of one event, and pays out when the event is over.
class ILeaderboardService {
public:
    using Page = ServiceResponse<std::vector<LeaderboardEntryModel>>;

    virtual ~ILeaderboardService() = default;

    virtual const std::shared_ptr<LeaderboardModel>& GetModel() const = 0;
    // Raised when the held model has changed: by a scored gain's answer or by a claim.
    virtual const Event<>& OnModelChanged() const = 0;

    // Reports a gain of a resource, which scores only if it is that of the running event.
    virtual Task<ServiceResponse<std::shared_ptr<LeaderboardModel>>> UpdateLeaderboard(std::string id,
                                                                                       double amountAdded) = 0;

    // The rows around a user, around a rank, or of the given users. There are none until the player has scored.
    virtual Task<Page> GetLeaderboard(std::string userId) = 0;
    virtual Task<Page> GetLeaderboard(int rank) = 0;
    virtual Task<Page> GetLeaderboard(std::vector<std::string> userIds) = 0;

    virtual RewardString GetMilestoneRewards() const = 0;

    // These two fail their task while the player's rank cannot be learnt. The claim can then be tried again.
    virtual Task<RewardString> GetRankRewards() = 0;
    virtual Task<> ClaimRewards() = 0;
};

} // namespace vallowyn
