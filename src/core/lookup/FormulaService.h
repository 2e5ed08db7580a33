#pragma once

#include <string>
#include <unordered_map>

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
    // An answer depends on the formula's text and its parameters alone, and the same ones come again and again (each
    // plant asks for the abilities of every animal), so the latest answers are kept.
    mutable std::unordered_map<std::string, double> _answers;
};

} // namespace vallowyn
