#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"
#include "core/staticdata/CoreDefinitions.h"

namespace vallowyn {

using FormulaParameters = OrderedMap<std::string, double>;

// Evaluates the formulas of the static data: `EvaluateString("10 * pow(2, MergeLevel)", {{"MergeLevel", 3}})`.
//
// A formula has + - * / ^, comparisons, && and ||, `a ? b : c`, and the functions min, max, abs, sqrt, pow, exp, ln,
// log10, floor, ceil and round (halves to even).
class IFormulaService : public IStaticDataService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, DefinitionNotFound, InvalidExpressionOrMissingParameters);

    // A formula that cannot be read, or whose result is no finite number, is logged as an error.
    virtual ServiceResponse<double> EvaluateString(std::string_view expression,
                                                   const FormulaParameters& parameters) const = 0;
    virtual ServiceResponse<double> EvaluateFormulaById(std::string_view id,
                                                        const FormulaParameters& parameters) const = 0;

    virtual ServiceResponse<std::shared_ptr<FormulaDefinition>> GetFormulaDefinitionById(std::string_view id) const = 0;
    virtual ServiceResponse<std::vector<std::shared_ptr<FormulaDefinition>>>
    GetFormulaDefinitionsByIds(const std::vector<std::string>& ids) const = 0;
};

} // namespace vallowyn
