#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/economy/ResourceModel.h"
#include "core/ServiceResponse.h"
#include "core/rewards/Reward.h"

namespace vallowyn {

// Published for every grant, just before the balance changes.
struct ResourceGrantedEvent {
    double Amount = 0; // after the VIP factor and the cap
    std::string ResourceId;
    double PreviousBalance = 0;
};

// Keeps every balance, across game contexts. Grant and spend through the reward service, which calls this one.
class IResourceService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, InvalidResourceId, InsufficientFunds, EmptyResourceModels);

    // Null for an unknown id.
    virtual std::shared_ptr<ResourceModel> GetResource(const std::string& id) const = 0;
    virtual std::shared_ptr<ResourceDefinition> GetResourceDefinition(const std::string& id) const = 0;

    virtual std::vector<std::shared_ptr<ResourceModel>> GetResources() const = 0;
    virtual std::vector<std::shared_ptr<ResourceModel>>
    GetResourceByTagExpression(const std::string& tagExpression) const = 0;
    virtual ServiceResponse<std::vector<std::string>> GetAllResourceKeys() const = 0;

    virtual ServiceResponse<double> GetResourceQuantity(const std::string& id) const = 0;
    virtual ServiceResponse<bool> BalanceGreaterThanOrEqual(const std::string& id, double amount) const = 0;

    // These answer the new balance. A grant is raised by the VIP pass and stops at the resource's maximum.
    virtual ServiceResponse<double> AddResource(const std::string& id, double amount, RewardContext context,
                                                const RewardOptions& options = {}) = 0;
    // What a grant of the amount adds before the maximum: raised by the VIP pass unless the options keep the pass off
    // that currency. The amount itself for an unknown id.
    virtual double RaisedGrant(const std::string& id, double amount, const RewardOptions& options = {}) const = 0;
    // What a grant of the amount adds to the balance now: raised as above, and no more than the room left under the
    // resource's maximum. What a screen states of a grant that is about to be made. The amount for an unknown id.
    virtual double GrantAdds(const std::string& id, double amount, const RewardOptions& options = {}) const = 0;
    virtual ServiceResponse<double> SpendResource(const std::string& id, double amount, RewardContext context) = 0;
    virtual ServiceResponse<double> ClearResource(const std::string& id) = 0;
};

} // namespace vallowyn
