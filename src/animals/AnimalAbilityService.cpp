/*
 * Finds the abilities that a ladder unlocks at a given level and evaluates how strong they are.
 * Loading fills the definition maps, and a query then climbs the ladder, keeps the chosen rows in
 * a cache shared with later queries, and evaluates their formulas with the current tree count. The
 * rows are cached but the strengths are not, so a change in the tree count shows at the next
 * query. LoadStaticData has to run before the first query.
 */
#include "animals/AnimalAbilityService.h"

#include "contracts/impact/ITovrelService.h"
#include "core/logging/Logger.h"
#include "core/lookup/IFormulaService.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger AnimalAbilityServiceLog("AnimalAbilityService");

} // namespace

AnimalAbilityService::AnimalAbilityService(IGameTimeService&, IFormulaService& formulas, ITovrelService& tovrel)
    : _formulas(formulas), _tovrel(tovrel) {}

void AnimalAbilityService::LoadStaticData(const StaticDataContext& staticData) {
    _abilities = staticData.GetDefinitions<AnimalAbilityDefinition>();
    _ladders = staticData.GetDefinitions<AnimalAbilityModifierDefinition>();
    // The cached rows are copies taken from the old ladders, so they have to go when the ladders
    // are replaced.
    _applicableRows.clear();
}

std::vector<AnimalAbility> AnimalAbilityService::GetUnlockedAbilities(const std::string& modifierId, int level) const {
    const RowsByAbilityId& rows = GetApplicableAnimalAbilityModifierByLevel(modifierId, level);
    if (rows.empty()) return {};
    // Every tree the player has counts, whether or not they have looked at it since, so a figure does not fall back
    // once a new tree has been seen.
    const FormulaParameters parameters{{"NumberOfRealTree", _tovrel.GetTreeCount()}};

    std::vector<AnimalAbility> abilities;
    for (const auto& [abilityId, row] : rows) {
        // A locked row has already displaced an earlier one for the same ability. An ability
        // unlocked by a row for level 2 and locked by a later row for level 5 is therefore gone at
        // level 5.
        if (row.IsLocked) continue;
        const auto definition = _abilities.ValueOr(abilityId);
        if (!definition) {
            AnimalAbilityServiceLog.Warn("Failed to instantiate an ability : {}", abilityId);
            continue;
        }
        const double effectiveness = _formulas.EvaluateString(row.EfficiencyFormula, parameters).Response;
        abilities.push_back({definition, static_cast<float>(effectiveness)});
    }
    return abilities;
}

const AnimalAbilityService::RowsByAbilityId&
AnimalAbilityService::GetApplicableAnimalAbilityModifierByLevel(const std::string& modifierId, int level) const {
    // An empty result is cached too, so an unknown ladder is looked up once. Map entries stay
    // where they are when others are added, so the returned reference holds until the next
    // LoadStaticData.
    const auto [rows, isNew] = _applicableRows.try_emplace({modifierId, level});
    if (isNew) rows->second = ClimbLadder(modifierId, level);
    return rows->second;
}

// A later row replaces an earlier one for the same ability, which keeps its place.
AnimalAbilityService::RowsByAbilityId AnimalAbilityService::ClimbLadder(const std::string& modifierId,
                                                                        int level) const {
    const auto ladder = _ladders.ValueOr(modifierId);
    if (!ladder) return {};

    RowsByAbilityId rows;
    for (const auto& row : ladder->Items) {
        // The order of the rows decides, not the highest level. At level 4, rows for levels 1, 3
        // and 5 leave the first two, and the one listed later wins if both name the same ability.
        if (row->Level <= level) rows.insert_or_assign(row->AnimalAbilityId, *row);
    }
    return rows;
}

} // namespace vallowyn
