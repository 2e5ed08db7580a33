/*
 * Looks up boost definitions by id and builds boosts from them. Everything rests on the map that
 * LoadStaticData fills, so until then each lookup by id fails. CreateBoosts goes through
 * CreateBoost, and that through GetDefinition, so an unknown id gives the same error from all
 * three.
 */
#include "island/generators/BoostService.h"

#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

void BoostService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<BoostDefinition>();
}

ServiceResponse<std::shared_ptr<BoostDefinition>>
BoostService::GetDefinition(const std::string& boostDefinitionId) const {
    const auto definition = _definitions.ValueOr(boostDefinitionId);
    if (!definition) return Error(ErrorCodes::DefinitionNotFound);
    return Ok(definition);
}

ServiceResponse<Boost> BoostService::CreateBoost(const std::string& boostDefinitionId) const {
    const auto definition = GetDefinition(boostDefinitionId);
    if (definition.HasError()) return Error(definition.ErrorCode);
    return Ok(Boost(definition.Response));
}

ServiceResponse<std::vector<Boost>>
BoostService::CreateBoosts(const std::vector<std::string>& boostDefinitionIds) const {
    std::vector<Boost> boosts;
    for (const std::string& id : boostDefinitionIds) {
        const auto boost = CreateBoost(id);
        // One unknown id fails the whole list; the boosts already made are discarded.
        if (boost.HasError()) return Error(boost.ErrorCode);
        boosts.push_back(boost.Response);
    }
    return Ok(std::move(boosts));
}

bool BoostService::IsValidTarget(const std::string& definitionId, const ITaggable& target) const {
    const auto definition = _definitions.ValueOr(definitionId);
    // An unknown definition fits no target, and gives false rather than an error.
    return definition && TagHelper::IsValid(definition->GeneratorTagExpression, target);
}

} // namespace vallowyn
