#pragma once

#include <memory>
#include <string>

#include "base/reflect/Enum.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// Pays out by a count that the player has reached.
class ITieredRewardService : public virtual IStaticDataService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, InvalidTieredRewardId);

    // Null for an unknown id.
    virtual std::shared_ptr<TieredRewardDefinition>
    GetTieredRewardDefinition(const std::string& tieredRewardId) const = 0;
    virtual std::shared_ptr<TieredRewardTableDefinition>
    GetTieredRewardTableDefinition(const std::string& tieredRewardId) const = 0;

    // The text of a reward string that holds every tier that pays, the highest first.
    virtual ServiceResponse<std::string> GetRewards(const std::string& tieredRewardId, int count) const = 0;
    virtual void GrantRewards(const std::string& tieredRewardId, int count) = 0;
};

} // namespace vallowyn
