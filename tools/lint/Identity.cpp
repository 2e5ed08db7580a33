// Ids, formulas and tag expressions: the texts by which data finds data.
#include <cctype>
#include <map>

#include "contracts/GameSheets.h"
#include "contracts/animals/AnimalAbility.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/StoreDefinitions.h"
#include "contracts/island/Boost.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/NarrativeDefinitions.h"
#include "contracts/narrative/NarrativeStepDefinition.h"
#include "core/lookup/FormulaService.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/CoreDefinitions.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

// Sheets whose keys are texts and asset names, not ids of things.
bool HoldsThings(const DefinitionType& type) {
    // Every id-mapped sheet counts. Of the tabbed ones, the two text sheets are left out, so their
    // keys may hold the characters that CheckIds forbids.
    return type.Shape == SheetShape::IdMapped ||
           (type.Shape == SheetShape::IdTabbed &&
            type.Name != StaticDataContext::ClassToType<LocalizationDefinition>() &&
            type.Name != StaticDataContext::ClassToType<ContentResolutionDefinition>());
}

// The prefix is compared by exact case, and each row that lacks it gives a finding of its own.
template <class T>
void CheckPrefix(Report& report, std::string_view prefix) {
    for (const auto& definition : report.Context().Rows<T>()) {
        if (!definition->Id.starts_with(prefix)) {
            report.On(*definition, "Id",
                      fmt::format("the id begins with \"{}\": the game tells the kinds of reward apart by it", prefix));
        }
    }
}

// Strips the digits at the end, so "MO_Oak_12" gives "MO_Oak_" and an id of digits alone gives an
// empty view. The result points into the caller's text and must not outlive it. The cast to
// unsigned char matters because isdigit is undefined for negative values, which a plain char can
// hold.
std::string_view WithoutTrailingNumber(std::string_view id) {
    while (!id.empty() && std::isdigit(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
    return id;
}

// A formula, the names that the game gives it, and whether it may be left empty.
template <class T>
void CheckFormula(Report& report, const T& definition, std::string_view member, const std::string& formula,
                  const FormulaParameters& parameters) {
    // Built on the first call and kept for later ones, one for each T.
    static const FormulaService formulas;
    // An empty formula is itself a finding here, unlike the efficiency formulas in CheckFormulas,
    // which may be empty.
    if (formula.empty()) {
        report.On(definition, member, "the formula is missing; it gives 0, which makes the thing free");
        return;
    }
    // Only whether the evaluation succeeds matters; the number it gives is ignored. A formula that
    // fails for other parameter values than the ones passed is therefore not noticed.
    const auto result = formulas.EvaluateString(formula, parameters);
    if (result.HasError()) {
        std::string names;
        // Joins the parameter names for the message, with the separator before each name but the
        // first, as in "MergeLevel, RarityModifier".
        for (const auto& [name, value] : parameters) names += (names.empty() ? "" : ", ") + name;
        report.On(definition, member,
                  fmt::format("the formula does not evaluate with its parameters ({}); a broken one gives 0, "
                              "which makes the thing free",
                              names.empty() ? "none" : names));
    }
}

// An empty expression counts as malformed here, as its one term is empty, so callers for whom
// empty is allowed must test for that first.
bool IsMalformedTagExpression(std::string_view expression) {
    // This is tested on the whole text, because the loop below strips blanks and "!" alike and
    // would no longer see their order.
    if (expression.find(" !") != std::string_view::npos) return true;
    std::size_t start = 0;
    while (true) {
        // Cuts the text at each "," or "&". For "Oak,!Pine" the first term is "Oak" (0 to 3), the
        // second starts at 4 and is "Pine" once its "!" is stripped, and the answer is false. For
        // "Oak," the second term starts at the very end and is empty, so the answer is true.
        const std::size_t end = expression.find_first_of(",&", start);
        std::string_view term = expression.substr(start, end == std::string_view::npos ? end : end - start);
        while (!term.empty() && (term.front() == ' ' || term.front() == '!')) term.remove_prefix(1);
        while (!term.empty() && term.back() == ' ') term.remove_suffix(1);
        if (term.empty()) return true;
        // No separator is left, so the term just tested was the last one. The empty test has to
        // come before this, or a trailing separator would pass.
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

template <class T>
void CheckTagExpression(Report& report, const T& definition, std::string_view member, const std::string& expression) {
    if (expression.empty() || !IsMalformedTagExpression(expression)) return;
    report.On(definition, member,
              "a tag expression has no empty term and no blank before \"!\"; the game stops at such a term with an "
              "error, and nothing matches");
}

} // namespace

void CheckIds(Report& report) {
    const PackContext& context = report.Context();
    // Filled across all types, so that an id can be compared with those of sheets visited earlier.
    std::map<std::string, std::string, std::less<>> owners; // id to the first type that has it
    for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
        if (!HoldsThings(type)) continue;
        // A context need not have every sheet; a missing one yields an empty optional and is
        // skipped.
        const auto& table = context.Data->HasDefinition(type.Name) ? context.Data->GetDefinitions(type.Name)
                                                                   : std::optional<DefinitionTable>();
        if (!table) continue;
        for (const auto& [id, definition] : *table) {
            if (id.find_first_of(",:-") != std::string::npos) {
                report.At(type.Name, *definition, "Id",
                          "an id holds no \",\", \":\" or \"-\": they separate the parts of rewards and keys");
            }
            // Tabbed sheets get the character check above and nothing more. Their ids do not enter
            // owners, so they may repeat those of another type.
            if (type.Shape != SheetShape::IdMapped) continue;
            // emplace leaves an existing entry alone, so the first type visited stays the owner.
            // If three types share an id, the second and the third are reported, and both findings
            // name the first.
            const auto [owner, isNew] = owners.emplace(id, type.Name);
            if (!isNew) {
                report.At(type.Name, *definition, "Id",
                          fmt::format("the id is also that of a {}: ids are unique across types, as rewards and "
                                      "conditions name them without their type",
                                      owner->second));
            }
        }
    }

    // The prefixes are told apart by their full text: "R_" does not accept an id that begins with
    // "RR_", as the second character differs.
    CheckPrefix<ResourceDefinition>(report, "R_");
    CheckPrefix<MergeObjectDefinition>(report, "MO_");
    CheckPrefix<AnimalDefinition>(report, "A_");
    for (const auto& plantable : context.Rows<PlantableDefinition>()) {
        // The island's map names its plantables "PL_"; either prefix tells a plantable from the other kinds.
        if (plantable->Id.starts_with("P_") || plantable->Id.starts_with("PL_")) continue;
        report.On(*plantable, "Id",
                  "the id begins with \"P_\" or \"PL_\": the game tells the kinds of reward apart by it");
    }
    CheckPrefix<StoreCategoryDefinition>(report, "SC_");
    CheckPrefix<RarityDefinition>(report, "RR_");

    for (const auto& object : context.Rows<MergeObjectDefinition>()) {
        // An empty Becomes marks an object that turns into nothing, and passes. "MO_Oak_1"
        // becoming "MO_Oak_2" passes too, as both shorten to "MO_Oak_"; becoming "MO_Elm_2" does
        // not. Whether the target exists is not tested here.
        if (object->Becomes.empty() || WithoutTrailingNumber(object->Becomes) == WithoutTrailingNumber(object->Id)) {
            continue;
        }
        report.On(*object, "Becomes",
                  "the members of a merge chain differ only in their trailing number, by which the game finds "
                  "their level");
    }
}

void CheckFormulas(Report& report) {
    const PackContext& context = report.Context();
    if (const auto config = context.Data->GetDefinition<ConfigurationDefinition>()) {
        // The names in braces are those a formula may use. Renaming one here makes each formula
        // that uses the old name fail to evaluate, so they have to match the names in the data.
        // The value 1 merely lets the evaluation run.
        CheckFormula(report, *config, "InstantPayoutCostFormula", config->InstantPayoutCostFormula,
                     {{"RemainingTimeInSeconds", 1}});
        CheckFormula(report, *config, "OfflineAccumulationHardCurrencyFormula",
                     config->OfflineAccumulationHardCurrencyFormula, {{"OfflineTimeInSeconds", 1}});
        CheckFormula(report, *config, "MergeCloneSpawnFormula", config->MergeCloneSpawnFormula,
                     {{"MergeLevel", 1}, {"RarityModifier", 1}});
        CheckFormula(report, *config, "MergeClonePriceFormula", config->MergeClonePriceFormula,
                     {{"MergeLevel", 1}, {"ClonePriceModifier", 1}});
    }
    if (const auto storage = context.Data->GetDefinition<MergeStorageDefinition>()) {
        CheckFormula(report, *storage, "CostFormula", storage->CostFormula, {{"SlotsUnlocked", 1}});
    }
    for (const auto& modifier : context.Rows<AnimalAbilityModifierDefinition>()) {
        for (std::size_t i = 0; i < modifier->Items.size(); ++i) {
            const std::string& formula = modifier->Items[i]->EfficiencyFormula;
            static const FormulaService formulas;
            // The empty test comes first, so an absent efficiency formula is passed over and not
            // evaluated.
            if (formula.empty() || !formulas.EvaluateString(formula, {{"NumberOfRealTree", 1}}).HasError()) continue;
            report.OnRow(*modifier, i, "efficiency_formula",
                         "the formula does not evaluate with its parameter (NumberOfRealTree); a broken one gives 0");
        }
    }
}

void CheckTagExpressions(Report& report) {
    const PackContext& context = report.Context();
    for (const auto& plantable : context.Rows<PlantableDefinition>()) {
        CheckTagExpression(report, *plantable, "TileTagExpression", plantable->TileTagExpression);
    }
    for (const auto& boost : context.Rows<BoostDefinition>()) {
        CheckTagExpression(report, *boost, "GeneratorTagExpression", boost->GeneratorTagExpression);
    }
    for (const auto& tile : context.Rows<TileDefinition>()) {
        // Allowed tags go through the same test as the expressions above, so the rules on empty
        // terms and blanks hold for them as well.
        CheckTagExpression(report, *tile, "AllowedPlantableTags", tile->AllowedPlantableTags);
    }
    for (const auto& chapter : context.Rows<NarrativeStepChainDefinition>()) {
        for (std::size_t i = 0; i < chapter->Items.size(); ++i) {
            const std::string& exit = chapter->Items[i]->ExitCondition;
            // Steps are rows within a chapter, so the finding needs the row index and cannot go
            // through CheckTagExpression, which reports on a whole definition. An empty condition
            // passes.
            if (exit.empty() || !IsMalformedTagExpression(exit)) continue;
            report.OnRow(*chapter, i, "ExitCondition",
                         "a tag expression has no empty term and no blank before \"!\"; the step never ends");
        }
    }
}

} // namespace vallowyn::lint
