#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/narrative/ContentDiscovery.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// Remembers what the player has met, and when, in UTC seconds. An id is discovered once, whatever its type.
class IContentDiscoveryService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, InvalidContentType, InvalidContentString, ContentAlreadyDiscovered,
                         ContentNotDiscovered);

    // Takes a ContentDiscovery::ToRewardString and answers the time. A merge object also discovers its chain.
    virtual ServiceResponse<std::int64_t> DiscoverContent(const std::string& contentTypeAndId,
                                                          RewardContext context) = 0;
    // Takes an id with or without its type. The chain of a merge object stays discovered.
    virtual ServiceResponse<bool> RevokeDiscovery(const std::string& contentId, RewardContext context) = 0;

    virtual ServiceResponse<std::int64_t> GetContentDiscoveredAt(const std::string& contentId) const = 0;
    virtual bool IsContentDiscovered(ContentDiscoveryType type, const std::string& contentId) const = 0;
    virtual bool IsMergeObjectChainDiscovered(const std::string& mergeObjectId) const = 0;
    // In the order of their discovery.
    virtual std::vector<std::string> GetDiscoveredContentByType(ContentDiscoveryType type) const = 0;
};

} // namespace vallowyn
