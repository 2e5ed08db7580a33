#pragma once

#include <memory>
#include <string_view>

#include "contracts/social/SocialDefinitions.h"

namespace vallowyn {

// Knows the limited-time events. Each search answers the first match in sheet order, or null.
class ILTEService {
public:
    virtual ~ILTEService() = default;

    virtual std::shared_ptr<const LTEDefinition> GetActiveLTE() const = 0;
    virtual std::shared_ptr<const LTEDefinition> GetNextLTE() const = 0;
    virtual std::shared_ptr<const LTEDefinition> GetLTE(std::string_view definitionId) const = 0;

    // Always false: only the server knows, so ask IGroupService::IsHeadStartRewardClaimed.
    virtual bool HasClaimedHeadStartReward() const = 0;
};

} // namespace vallowyn
