/*
 * Derives a plantable's level, milestone, rewards, payout times, rates and stack sizes from the
 * catalog, its companion, the player and the boosts. UpdatePlantableLevelAndMilestone is the full
 * pass: it writes the level and milestone first, because the generator and stack steps read them
 * back from the model. The narrower recalculations serve changes that leave the level alone.
 * Amounts are worked out from definitions or modifiers rather than from the last result, so a pass
 * can be repeated.
 */
#include "island/plantables/PlantableService.h"

#include <algorithm>

#include "base/math/Rounding.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/island/IBoostService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "core/helpers/DataHelper.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableServiceGrowthLog("PlantableService");

// For each sort of tile that the kind grows on, that tile's tags together with the kind's own.
std::vector<std::vector<std::string>> TagSetsOf(const PlantableDefinition& kind) {
    // A kind with its own tag k on tiles "a&b,c" gives {a, b, k} and {c, k}. The sets stay apart
    // so that tags of two different tiles are never tested as one.
    std::vector<std::vector<std::string>> sets;
    for (const std::string& tile : DataHelper::ParseCommaSeparated(kind.TileTagExpression)) {
        sets.push_back(TagHelper::CombineTags(DataHelper::ParseAmpersandSeparated(tile), kind.GetTags()));
    }
    return sets;
}

// An empty reward string becomes a default Reward instead of being converted.
Reward RewardOf(const GeneratorModifierItem& modifier) {
    return modifier.Reward.IsEmpty() ? Reward() : modifier.Reward.ToReward();
}

} // namespace

void PlantableService::RecalculateAll() {
    for (const auto& plantable : _persisted.Values()) {
        // Plantables without a kind, or with a disabled one, stay in the map but are passed over
        // here.
        if (!plantable->Definition || !plantable->Definition->Enabled) continue;
        UpdatePlantableLevelAndMilestone(plantable->Guid);
        UpdatePlantActivationProgress(plantable->Guid, false);
    }
}

// Serves a change in one source of progress, such as the player's level, without touching kinds
// that follow another. Unlike RecalculateAll, it does not look at Enabled.
void PlantableService::RecalculateByMilestoneType(MilestoneType milestoneType) {
    for (const auto& plantable : _persisted.Values()) {
        if (plantable->Definition && plantable->Definition->MilestoneType == milestoneType) {
            UpdatePlantableLevelAndMilestone(plantable->Guid);
        }
    }
}

void PlantableService::UpdatePlantableLevelAndMilestone(const std::string& guid) {
    const auto plantable = Find(guid);
    if (!plantable || !plantable->Definition) return;

    const std::string& kindId = plantable->DefinitionId;
    // The level is the companion's, and 0 until that animal is collected.
    plantable->Level.Set(IsPlantablesCompanionAnimalCollected(kindId) ? GetCompanionAnimal(kindId)->Level.Value() : 0);

    // The two levels can differ: with a companion at 12 and a player at 30, a kind that follows
    // the player folds its milestones up to 30, while Level stays 12 and goes on choosing the
    // modifiers.
    const bool followsPlayer = plantable->Definition->MilestoneType == MilestoneType::PlayerLevel;
    const int milestoneLevel = followsPlayer ? _player->GetPlayer()->Level.Value() : plantable->Level.Value();
    // A kind without milestones keeps the CurrentMilestone it had.
    if (auto milestone = _catalog.MilestoneAt(kindId, milestoneLevel))
        plantable->CurrentMilestone.Set(std::move(*milestone));

    // Runs after the milestone is set, since ApplyLevel reads its PayoutMultiplier.
    RecalculateGenerators(guid);
    RecalculateMaxStackSize(guid);
}

void PlantableService::RecalculateGenerators(const std::string& guid) {
    const auto plantable = Find(guid);
    if (!plantable) return;

    // The tick rate is capped by the payout time, so the level comes first.
    ApplyLevel(*plantable);
    ApplyBoosts(*plantable);
    // ApplyLevel may just have set a lock from a modifier, so this puts the secondary generator
    // back to what the companion allows. Passing false counts no click.
    UpdatePlantActivationProgress(guid, false);
}

void PlantableService::ApplyLevel(const PlantableModel& plantable) {
    const int level = plantable.Level.Value();
    const auto modifiers = _catalog.ModifiersAt(plantable.DefinitionId, level);
    const Generators generators = GeneratorsOf(plantable);

    // This pass has to finish before the next one, which takes the generator's reward as its
    // starting point. A generator without a reached modifier keeps its reward and lock.
    for (const auto& generator : generators) {
        if (const GeneratorModifierItem* modifier = modifiers.Find(generator->DefinitionId)) {
            _generators->SetReward(generator->Guid, RewardOf(*modifier));
            _generators->SetLock(generator->Guid, modifier->IsLocked);
        }
    }

    // Milestones make a generator with a reward of its own pay more, and any other run faster. The quantity starts
    // from its base each time, so that recalculating twice multiplies once.
    for (const auto& generator : generators) {
        if (generator->RewardString.IsEmpty()) {
            // The time comes from the definition, not from the generator, or every recalculation
            // would shorten a time already shortened.
            const float baseTime = generator->Definition->PayoutTime;
            _generators->SetPayoutTime(generator->Guid,
                                       _catalog.CompoundPayoutTime(plantable.DefinitionId, baseTime, level));
            continue;
        }
        const GeneratorModifierItem* modifier = modifiers.Find(generator->DefinitionId);
        // The base is the reached modifier's quantity, or the generator's own when there is none.
        // The current Reward would not do, as it may hold an amount scaled by an earlier pass.
        const double base = (modifier ? RewardOf(*modifier) : generator->RewardString.ToReward()).Quantity;
        // Copies the current reward to keep its type and id; only the quantity is replaced.
        Reward reward = generator->Reward;
        reward.Quantity = ScaleBy(base, plantable.CurrentMilestone.Value().PayoutMultiplier);
        _generators->SetReward(generator->Guid, reward);
    }
}

void PlantableService::ApplyBoosts(const PlantableModel& plantable) {
    // Boosts are gathered once for the plantable, and each generator then gets its own rates from
    // that one list.
    const std::vector<Boost> boosts = BoostsFor(plantable.DefinitionId);
    for (const auto& generator : GeneratorsOf(plantable)) {
        const BoostRates rates = _generators->GetBoostRates(generator->DefinitionId, boosts);
        _generators->SetGeneratorPayoutRate(generator->Guid, rates.PayoutRate);
        _generators->SetGeneratorTickRate(generator->Guid, rates.TickRate);
    }
}

void PlantableService::RecalculateMaxStackSize(const std::string& guid) {
    const auto plantable = Find(guid);
    if (!plantable) return;

    // Each ability is made a whole number before it is added, so fractions of several abilities do
    // not add up to an extra run.
    double extraRuns = 0;
    for (const AnimalAbility& ability : AbilitiesFor(plantable->DefinitionId, AbilityType::MergeObjectCap)) {
        extraRuns += ToInt(ability.Effectiveness);
    }

    const auto modifiers = _catalog.ModifiersAt(plantable->DefinitionId, plantable->Level.Value());
    for (const auto& generator : GeneratorsOf(*plantable)) {
        if (const GeneratorModifierItem* modifier = modifiers.Find(generator->DefinitionId)) {
            // Starts from the modifier's MaxStack each time: 5 with abilities worth 2 and 3 gives
            // 10, however often it runs. A generator without a reached modifier keeps its limit.
            _generators->SetMaxStack(generator->Guid, ToInt(modifier->MaxStack + extraRuns));
        }
    }
}

void PlantableService::ApplyAbility(const std::string& guid, const AnimalAbility& ability) {
    if (ability.Type() == AbilityType::Boost) {
        RecalculateGenerators(guid);
    } else {
        // Abilities of any other type end up here too; for those that do not raise the cap it sets
        // the same sizes again.
        RecalculateMaxStackSize(guid);
    }
}

// Filters a list of all unlocked abilities down to one type whose tag expression fits the kind on
// at least one of its tiles. A kind with no tile sets gets none, because none_of is true for an
// empty list.
std::vector<AnimalAbility> PlantableService::AbilitiesFor(const std::string& definitionId, AbilityType type) const {
    const auto kind = _catalog.Kind(definitionId);
    if (!kind) return {};

    const auto tagSets = TagSetsOf(*kind);
    std::vector<AnimalAbility> abilities = _animals->GetAllUnlockedAbilities();
    std::erase_if(abilities, [&](const AnimalAbility& ability) {
        const auto matches = [&](const auto& tags) {
            return TagHelper::IsValid(ability.Definition->TagExpression, tags);
        };
        return ability.Type() != type || std::ranges::none_of(tagSets, matches);
    });
    return abilities;
}

std::vector<Boost> PlantableService::BoostsFor(const std::string& definitionId) const {
    std::vector<Boost> boosts;
    for (const AnimalAbility& ability : AbilitiesFor(definitionId, AbilityType::Boost)) {
        auto boost = _boosts->CreateBoost(ability.Definition->TargetId);
        if (boost.HasError()) {
            PlantableServiceGrowthLog.Warn("The ability {} names no boost: {}", ability.Definition->Id,
                                           boost.ErrorCode);
            continue;
        }
        // The created boost is only the form; its strength comes from the ability that names it.
        boost.Response.BoostValue = ability.Effectiveness;
        boosts.push_back(std::move(boost.Response));
    }
    // Boosts from watched ads join without a tag test, so they reach every kind.
    for (const Boost& boost : _ads->GetBoosts()) boosts.push_back(boost);
    return boosts;
}

} // namespace vallowyn
