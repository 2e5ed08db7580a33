/*
 * Builds the product rows of a plantable and publishes them through Products. The rows come from
 * the plantable service for a level, are compared with the current level in a preview, and are
 * then joined to the plantable's generators. The order of steps matters: the modifier pass looks
 * for rows already marked new, and sorting needs the generator GUIDs. Products is set once, at the
 * end, so observers see no half-built list.
 */
#include "island_view/plantables/PlantableDetailViewModel.h"

#include <algorithm>
#include <utility>

#include "base/collections/Sorting.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

void PlantableDetailViewModel::UpdateProduct() {
    if (!_plantable) return;
    const auto player = _player->GetPlayer();
    // Without a player, the player-based level falls back to 0.
    const int level = IsPlayerLevelBase.Value() ? (player ? player->Level.Value() : 0) : _plantable->Level.Value();
    // While something waits to be collected, the rows look ahead to what the next level brings.
    const bool preview = _plantables->IsYieldable(_plantable->Guid);
    IsCompanionCollected.Set(_plantables->IsPlantablesCompanionAnimalCollected(_plantable->DefinitionId));
    UpdateProducts(level, preview);
}

void PlantableDetailViewModel::UpdateProducts(int level, bool nextLevel) {
    if (!_plantable) return;
    const std::string& definitionId = _plantable->DefinitionId;

    std::vector<GeneratorOutput> rows;
    if (!nextLevel) {
        rows = _plantables->GetProductsAtLevel(definitionId, level);
    } else {
        const std::vector<GeneratorOutput> current = _plantables->GetProductsAtLevel(definitionId, level);
        rows = _plantables->GetProductsAtLevel(definitionId, level + 1);
        for (GeneratorOutput& row : rows) {
            const auto now = std::ranges::find_if(current, [&](const auto& c) { return c.Reward.Id == row.Reward.Id; });
            // With 5 of a product now, 8 at the next level is an improvement and 5 is neither; a
            // product absent now is new. IsNew is tested first because now may only be
            // dereferenced when a match was found.
            row.IsNew = now == current.end();
            row.IsImproved = !row.IsNew && now->Reward.Quantity < row.Reward.Quantity;
        }
    }

    const auto generators = _generators->GetGeneratorsByGUIDs(_plantable->GeneratorGuids);
    // If the generators can't be had, the rows are still shown, without the GUIDs and lock states
    // joined here.
    if (!generators.HasError()) {
        for (const auto& generator : generators.Response) {
            const auto row =
                std::ranges::find_if(rows, [&](const auto& r) { return r.Reward.Id == generator->Reward.Id; });
            // An auto-collecting generator leaves its row untouched. If two others give the same
            // reward, the later one's GUID and lock state stand.
            if (row == rows.end() || generator->IsAutoCollect()) continue;
            row->GeneratorGuid = generator->Guid;
            row->IsHidden = generator->IsLocked.Value();
        }
        UpdateMergeObjectImprove(definitionId, level, rows, generators.Response);
    }

    SortProducts(rows);
    Products.Set(rows);
}

// A modifier that swaps a generator's product at the next level shows as an improvement of that generator.
void PlantableDetailViewModel::UpdateMergeObjectImprove(
    const std::string& definitionId, int level, std::vector<GeneratorOutput>& outputs,
    const std::vector<std::shared_ptr<GeneratorModel>>& generators) const {
    const auto now = _plantables->GetApplicableGeneratorModifierByLevel(definitionId, level);
    const auto next = _plantables->GetApplicableGeneratorModifierByLevel(definitionId, level + 1);
    for (const auto& [generatorId, upcoming] : next) {
        const GeneratorModifierItem* present = now.Find(generatorId);
        // Only a modifier present at both levels with the same lock state counts as a swap;
        // otherwise the row stays new.
        if (!present || present->IsLocked != upcoming.IsLocked) continue;
        const std::string objectId = upcoming.Reward.IsEmpty() ? std::string() : upcoming.Reward.ToReward().Id;
        const auto output =
            std::ranges::find_if(outputs, [&](const auto& o) { return o.IsNew && o.Reward.Id == objectId; });
        if (output == outputs.end()) continue;
        output->IsNew = false;
        output->IsImproved = true;
        // Say a generator's modifier gives A now and B next: B's row turns from new to improved. A
        // generator still giving A was not matched to that row by reward, so its GUID is found by
        // definition instead.
        const auto generator =
            std::ranges::find_if(generators, [&](const auto& g) { return g->DefinitionId == generatorId; });
        if (generator != generators.end()) output->GeneratorGuid = (*generator)->Guid;
    }
}

int PlantableDetailViewModel::OrderOnType(const GeneratorOutput& item) {
    switch (item.Reward.Type) {
    case RewardType::Resource: return 0;
    case RewardType::MergeObject: return 1;
    default: return 2;
    }
}

void PlantableDetailViewModel::SortProducts(std::vector<GeneratorOutput>& products) const {
    // A strict order: the primary generator's merge objects lead the merge objects, and otherwise the type decides.
    const auto rank = [this](const GeneratorOutput& row) {
        // The lookup comes before IsPrimaryGenerator, so that is asked only about a GUID the
        // service can resolve.
        const bool primary = row.Reward.Type == RewardType::MergeObject && !row.GeneratorGuid.empty() &&
                             !_generators->GetGeneratorByGUID(row.GeneratorGuid).HasError() &&
                             _generators->IsPrimaryGenerator(row.GeneratorGuid);
        // Pairs compare by type first: a resource is (0, 1), a primary merge object (1, 0),
        // another merge object (1, 1) and the rest (2, 1). The stable sort keeps equal rows in the
        // order they came.
        return std::pair(OrderOnType(row), primary ? 0 : 1);
    };
    StableSortBy(products, rank);
}

} // namespace vallowyn
