/*
 * Declares the factory for boosts, which hands each boost the definition it was made from. It
 * keeps no record of the boosts it has made.
 */
#pragma once

#include "base/async/Scope.h"
#include "contracts/island/IBoostService.h"

namespace vallowyn {

// Makes boosts from the definitions of the present game context.
class BoostService final : public Scope, public IBoostService {
public:
    void LoadStaticData(const StaticDataContext& staticData) override;

    ServiceResponse<std::shared_ptr<BoostDefinition>>
    GetDefinition(const std::string& boostDefinitionId) const override;
    ServiceResponse<Boost> CreateBoost(const std::string& boostDefinitionId) const override;
    ServiceResponse<std::vector<Boost>> CreateBoosts(const std::vector<std::string>& boostDefinitionIds) const override;
    bool IsValidTarget(const std::string& definitionId, const ITaggable& target) const override;

private:
    // Replaced as a whole by each LoadStaticData.
    DefinitionMap<BoostDefinition> _definitions;
};

} // namespace vallowyn
