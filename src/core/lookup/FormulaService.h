#pragma once

#include "base/async/Scope.h"
#include "core/lookup/IFormulaService.h"

namespace vallowyn {

// Evaluates formulas, and serves those that the loaded context defines by id.
class FormulaService final : public Scope, public IFormulaService {
public:
    // Throws when a generator's formula has the id of another formula.
    void LoadStaticData(const StaticDataContext& staticData) override;

    ServiceResponse<double> EvaluateString(std::string_view expression,
                                           const FormulaParameters& parameters) const override;
    ServiceResponse<double> EvaluateFormulaById(std::string_view id,
                                                const FormulaParameters& parameters) const override;
    ServiceResponse<std::shared_ptr<FormulaDefinition>> GetFormulaDefinitionById(std::string_view id) const override;
    ServiceResponse<std::vector<std::shared_ptr<FormulaDefinition>>>
    GetFormulaDefinitionsByIds(const std::vector<std::string>& ids) const override;

private:
    DefinitionMap<FormulaDefinition> _formulaDefinition;
};

} // namespace vallowyn
