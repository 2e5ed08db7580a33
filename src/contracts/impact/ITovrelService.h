#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "contracts/impact/ImpactDefinitions.h"
#include "contracts/impact/ProjectModels.h"
#include "contracts/impact/TreeModels.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

// An order of real trees has gone out. Its id, counted up from 1 for the run, names it in the one event that settles
// it: an `UpdateRealTreeNotificationEvent` when the platform has taken it, else a `RealTreeOrderFailed`.
struct RealTreeOrderPlaced {
    int OrderId = 0;
    int Trees = 0;
};

// The player's trees have changed, so the badge of new ones is to be counted again. After an order, it names the
// order and tells how many trees it brought; any other change has the order id 0.
struct UpdateRealTreeNotificationEvent {
    int OrderedTrees = 0;
    int OrderId = 0;
};

// The number of the player's trees has changed with a newly loaded inventory, such as the first one after signing in.
// What the trees strengthen is to be reckoned again.
struct RealTreesCounted {
    int Trees = 0;
};

// An order of real trees that did not go through, refused or thrown.
struct RealTreeOrderFailed {
    int Trees = 0;
    int OrderId = 0;
};

// The saved section: for each tree that the player has looked at, its LastUpdatedAt at that moment.
struct TovrelModel {
    OrderedMap<std::string, std::int64_t> LastUpdateAcknowledgements;

    static void Describe(Fields<TovrelModel>& fields);
};

// The game's connection to the tree-planting platform. It logs in by itself after each load; until that has succeeded,
// reads and orders answer "NotAuthenticated". Every failure is an answer, never a failed task.
class ITovrelService {
public:
    virtual ~ITovrelService() = default;

    virtual std::shared_ptr<const TovrelConfigurationDefinition> GetConfigurationDefinition() const = 0;
    // The platform's id of the player, or nothing before a login. It is a credential.
    virtual std::optional<std::string> GetUserId() const = 0;

    virtual Task<ServiceResponse<std::shared_ptr<GlobalImpactModel>>> GetGlobalImpact() = 0;
    virtual Task<ServiceResponse<std::shared_ptr<UserInventoryModel>>> GetInventory(bool flushCache) = 0;
    virtual Task<ServiceResponse<std::shared_ptr<InventoryItemModel>>> GetTreeDetail(std::string inventoryItemId) = 0;
    // Orders real trees, and answers the new ones. It announces the order at once and settles it by its id, whether
    // it goes through, is refused or throws.
    virtual Task<ServiceResponse<TreeList>> RequestTrees(int quantity, RewardContext context) = 0;

    // Whether the tree is new to the player, or has changed since they last looked at it.
    virtual bool TreeNeedsAcknowledgement(std::string_view treeId) const = 0;
    virtual void UpdateLastUpdateAcknowledged(std::string_view treeId) = 0;
    virtual int GetNewAndUpdatedTreesCount() const = 0;
    // The player's trees in the last loaded inventory, seen or not; 0 before the first.
    virtual int GetTreeCount() const = 0;

    // The active projects.
    virtual Task<ServiceResponse<ProjectList>> GetCustomerInventories() = 0;
    virtual bool ParticipatedInAllocation(std::string_view customerInventoryId, int allocationIndex) const = 0;
    // A reward whose time has run out counts as claimed. The project is looked up unless it is given.
    virtual Task<bool> IsRewardClaimed(std::string customerInventoryId, int allocationIndex,
                                       std::shared_ptr<const CustomerInventoryModel> project = nullptr) = 0;
    virtual Task<bool> HasUnclaimedReward() = 0;
    // In seconds: 0 without a limit, and negative once it has run out.
    virtual Task<std::int64_t> GetRemainingClaimTime(std::string customerInventoryId, int allocationIndex) = 0;
    virtual Task<ServiceResponse<RewardString>> ClaimAllocationReward(std::string customerInventoryId,
                                                                      int allocationIndex) = 0;

    // These always answer Ok, with null for a profile that could not be had.
    virtual Task<ServiceResponse<std::shared_ptr<PartnerProfileModel>>> GetPartner(std::string partnerId) = 0;
    virtual Task<ServiceResponse<std::shared_ptr<ProjectProfileModel>>> GetProject(std::string projectId) = 0;
    virtual Task<ServiceResponse<std::shared_ptr<CustomerProfileModel>>> GetCustomer(std::string customerId) = 0;
};

} // namespace vallowyn
