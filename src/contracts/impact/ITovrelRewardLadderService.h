#pragma once

#include <memory>

#include "base/reactive/Property.h"
#include "contracts/impact/ImpactDefinitions.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

struct ResourceModel;

// The player's progress on the ladder.
struct TovrelRewardLadderModel {
    ModelProperty<int> Level;           // the index of the next rung to claim
    ModelProperty<int> LevelsCompleted; // every claim so far; it never wraps

    static void Describe(Fields<TovrelRewardLadderModel>& fields);
};

// Spends tree points on a ladder of rewards whose upper part repeats without end.
class ITovrelRewardLadderService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, ResourceNotFound, InsufficientResources, LadderComplete, ShareRewardNotDefined);
    using Ladder = TovrelRewardLadderDefinition::ItemList;

    virtual ~ITovrelRewardLadderService() = default;

    virtual const std::shared_ptr<TovrelRewardLadderModel>& GetModel() const = 0;
    virtual const Ladder& GetLadder() const = 0;
    virtual const Ladder& GetLadderRepeatableItems() const = 0;
    // The rung of the n-th claim, counted from 1. Null below 1, and past the end of a ladder that does not repeat.
    virtual std::shared_ptr<TovrelRewardLadderLevel> GetLadderItemForLevel(int level) const = 0;

    // The tree points.
    virtual ServiceResponse<std::shared_ptr<ResourceModel>> GetLadderResourceModel() = 0;
    virtual int GetPointsRequiredForCurrentLadderItem() const = 0;
    virtual ServiceResponse<bool> CanClaimCurrentLadderItem() = 0;
    virtual ServiceResponse<bool> ClaimCurrentLadderItem() = 0;

    // What sharing one's results earns. How often it is offered is up to the screens.
    virtual ServiceResponse<Reward> GetShareReward() const = 0;
    virtual ServiceResponse<bool> ProcessShareReward() = 0;
};

} // namespace vallowyn
