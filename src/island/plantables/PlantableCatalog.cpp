/*
 * Takes its definition maps from the static data once, on construction, and answers questions by
 * following ids from a kind to its biome, rarity, milestones and modifiers. The answers depend on
 * nothing but the arguments and those maps. The milestone methods stop at the first row above the
 * level, so they rely on rows listed by rising level.
 */
#include "island/plantables/PlantableCatalog.h"

#include "contracts/economy/RewardDefinitions.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

PlantableCatalog::PlantableCatalog(const StaticDataContext& staticData)
    : _kinds(staticData.GetDefinitions<PlantableDefinition>()),
      _milestones(staticData.GetDefinitions<PlantableMilestoneDefinition>()),
      _modifiers(staticData.GetDefinitions<GeneratorModifierDefinition>()),
      _rarities(staticData.GetDefinitions<RarityDefinition>()), _biomes(staticData.GetDefinitions<BiomeDefinition>()),
      _activation(staticData.GetDefinitions<PlantableActivationDefinition>().ValueOr(DefaultDefinitionId)) {
    // Kinds that name no companion stay out of this index, so the reverse lookup finds only real
    // pairs.
    for (const auto& [id, kind] : _kinds) {
        if (!kind->CompanionAnimalId.empty()) _kindsByCompanion.emplace(kind->CompanionAnimalId, kind);
    }
}

std::shared_ptr<PlantableDefinition> PlantableCatalog::KindOfCompanion(const std::string& animalId) const {
    return _kindsByCompanion.ValueOr(animalId);
}

std::shared_ptr<BiomeDefinition> PlantableCatalog::Biome(const std::string& kindId) const {
    const auto kind = Kind(kindId);
    return kind ? _biomes.ValueOr(kind->BiomeId) : nullptr;
}

std::shared_ptr<RarityDefinition> PlantableCatalog::Rarity(const PlantableDefinition& kind) const {
    return _rarities.ValueOr(kind.RarityIdOrCommon());
}

// Zero stands both for a row that asks for no clicks and for a missing table or rarity.
int PlantableCatalog::ActivationClicks(const PlantableDefinition& kind) const {
    const auto* row = _activation ? _activation->GetActivationByRarityId(kind.RarityIdOrCommon()) : nullptr;
    return row ? row->Clicks : 0;
}

std::shared_ptr<PlantableMilestoneDefinition> PlantableCatalog::Milestones(const std::string& kindId) const {
    const auto kind = Kind(kindId);
    return kind ? _milestones.ValueOr(kind->Milestone) : nullptr;
}

// With rows at levels 5, 10 and 20, level 12 folds in 5 and 10 and stops at 20. Level 3 gives a
// default item, not nullopt, which is kept for kinds without milestones.
std::optional<PlantableMileStoneItem> PlantableCatalog::MilestoneAt(const std::string& kindId, int level) const {
    const auto milestones = Milestones(kindId);
    if (!milestones) return std::nullopt;

    PlantableMileStoneItem folded;
    for (const auto& row : milestones->Items) {
        if (row->Level > level) break;
        folded.Project(*row);
    }
    return folded;
}

// With rows at 5, 10 and 20, level 12 folds all three and returns at 20. Level 20 finds no higher
// row and gives nullopt, the same answer as for a kind without milestones.
std::optional<PlantableMileStoneItem> PlantableCatalog::MilestoneAfter(const std::string& kindId, int level) const {
    const auto milestones = Milestones(kindId);
    if (!milestones) return std::nullopt;

    PlantableMileStoneItem folded;
    for (const auto& row : milestones->Items) {
        folded.Project(*row);
        if (row->Level > level) return folded;
    }
    return std::nullopt;
}

std::optional<int> PlantableCatalog::LastMilestoneLevel(const std::string& kindId) const {
    const auto milestones = Milestones(kindId);
    if (!milestones || milestones->Items.empty()) return std::nullopt;
    // The last row in the list counts as the highest, which holds only while the rows are sorted.
    return milestones->Items.back()->Level;
}

float PlantableCatalog::CompoundPayoutTime(const std::string& kindId, float baseTime, int level) const {
    const auto milestones = Milestones(kindId);
    if (!milestones) return baseTime;

    float time = baseTime;
    for (const auto& row : milestones->Items) {
        if (row->Level > level) break;
        // SpeedMultiplier is the share taken off, not the factor kept: a base of 100 with two
        // reached rows of 0.1 goes to 90 and then 81, not 80.
        const float saved = time * row->SpeedMultiplier;
        time -= saved;
    }
    return time;
}

OrderedMap<std::string, GeneratorModifierItem> PlantableCatalog::ModifiersAt(const std::string& kindId,
                                                                             int level) const {
    const auto kind = Kind(kindId);
    const auto modifiers = kind ? _modifiers.ValueOr(kind->Modifier) : nullptr;
    if (!modifiers) return {};

    OrderedMap<std::string, GeneratorModifierItem> reached;
    for (const auto& row : modifiers->Items) {
        // Later rows overwrite earlier ones: with rows for one generator at 1, 5 and 10, level 7
        // ends with the row for 5. A generator with no reached row is absent, so callers have to
        // test what Find gives them.
        if (row->Level <= level) reached.insert_or_assign(row->GeneratorId, *row);
    }
    return reached;
}

} // namespace vallowyn
