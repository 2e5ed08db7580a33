#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/island/Boost.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// Makes boosts from their definitions. It keeps none: a boost counts for as long as its holder hands it in.
class IBoostService : public virtual IStaticDataService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, DefinitionNotFound, GUIDNotFound);

    virtual ServiceResponse<std::shared_ptr<BoostDefinition>>
    GetDefinition(const std::string& boostDefinitionId) const = 0;
    virtual ServiceResponse<Boost> CreateBoost(const std::string& boostDefinitionId) const = 0;
    virtual ServiceResponse<std::vector<Boost>>
    CreateBoosts(const std::vector<std::string>& boostDefinitionIds) const = 0;
    // Whether the boost's tag expression holds for the target.
    virtual bool IsValidTarget(const std::string& definitionId, const ITaggable& target) const = 0;
};

} // namespace vallowyn
