#include "core/lookup/FormulaService.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include <muParser.h>

#include "base/math/Rounding.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger FormulaServiceLog("FormulaService");

// The parser with the game's functions. Making one sets up all of its built-in functions, which costs more than most
// formulas, so each thread keeps one and every formula starts it again from its own constants.
class FormulaParser final : public mu::Parser {
public:
    FormulaParser() {
        DefineFun("pow", +[](double base, double exponent) { return std::pow(base, exponent); });
        DefineFun("floor", +[](double value) { return std::floor(value); });
        DefineFun("ceil", +[](double value) { return std::ceil(value); });
        DefineFun("round", +[](double value) { return RoundHalfEven(value); });
    }
};

// Throws std::domain_error when the formula has no answer.
double Evaluate(std::string_view expression, const FormulaParameters& parameters) {
    try {
        thread_local FormulaParser parser;
        parser.ClearConst();
        parser.InitConst();
        // Parameters are constants, which the parser folds one operation at a time, each rounded. A variable's
        // multiply and add would run in the parser's own build, which fuses them on Arm: another result than here.
        for (const auto& [name, value] : parameters) parser.DefineConst(name, value);
        parser.SetExpr(std::string(expression));

        // "1,5" is a list of two results, and almost surely a decimal comma.
        const double result = parser.Eval();
        if (parser.GetNumResults() != 1) throw std::domain_error("It has more than one result.");
        if (!std::isfinite(result)) throw std::domain_error("Its result is no finite number.");
        return result;
    } catch (const mu::ParserError& error) {
        throw std::domain_error(error.GetMsg());
    }
}

// What an answer is kept under: the formula's text and its parameters' names and exact values.
std::string AnswerKey(std::string_view expression, const FormulaParameters& parameters) {
    std::string key(expression);
    for (const auto& [name, value] : parameters) {
        key += '\0';
        key += name;
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return key;
}

constexpr std::size_t MaxAnswers = 4096;

} // namespace

void FormulaService::LoadStaticData(const StaticDataContext& staticData) {
    auto formulas = staticData.GetDefinitions<FormulaDefinition>();
    for (const auto& [id, formula] : staticData.GetDefinitions<GeneratorFormulaDefinition>()) {
        if (!formulas.emplace(id, formula).second) throw std::runtime_error("Two formulas have the id " + id + ".");
    }
    _formulaDefinition = std::move(formulas);
}

ServiceResponse<double> FormulaService::EvaluateString(std::string_view expression,
                                                       const FormulaParameters& parameters) const {
    std::string key = AnswerKey(expression, parameters);
    if (const auto known = _answers.find(key); known != _answers.end()) return Ok(known->second);
    try {
        const double answer = Evaluate(expression, parameters);
        if (_answers.size() >= MaxAnswers) _answers.clear();
        _answers.emplace(std::move(key), answer);
        return Ok(answer);
    } catch (const std::domain_error& error) {
        // Callers take a failure for 0, which makes the thing free, so it must not go unnoticed.
        FormulaServiceLog.Error("The formula \"{}\" cannot be evaluated. {}", expression, error.what());
        return Error(ErrorCodes::InvalidExpressionOrMissingParameters);
    }
}

ServiceResponse<double> FormulaService::EvaluateFormulaById(std::string_view id,
                                                            const FormulaParameters& parameters) const {
    const auto definition = GetFormulaDefinitionById(id);
    if (definition.HasError()) return Error(definition.ErrorCode);
    return EvaluateString(definition.Response->Formula, parameters);
}

ServiceResponse<std::shared_ptr<FormulaDefinition>>
FormulaService::GetFormulaDefinitionById(std::string_view id) const {
    if (const auto* definition = _formulaDefinition.Find(id)) return Ok(*definition);
    return Error(ErrorCodes::DefinitionNotFound);
}

ServiceResponse<std::vector<std::shared_ptr<FormulaDefinition>>>
FormulaService::GetFormulaDefinitionsByIds(const std::vector<std::string>& ids) const {
    std::vector<std::shared_ptr<FormulaDefinition>> definitions;
    for (const std::string& id : ids) {
        const auto definition = GetFormulaDefinitionById(id);
        if (definition.HasError()) return Error(definition.ErrorCode);
        definitions.push_back(definition.Response);
    }
    return Ok(std::move(definitions));
}

} // namespace vallowyn
