// What follows from the definitions alone: chains, levels, the arithmetic of merging in bulk, and orderings.

#include "merge/board/MergeService.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "base/collections/Sorting.h"

namespace vallowyn {
namespace {

// Each level halves the number of objects, until one is left or the chain ends.
int LevelsGained(int quantity, int levelsLeft) {
    // Also keeps zero and negative quantities from the cast to unsigned below.
    if (quantity < 2) return 0;
    // The bit width less one is the number of whole halvings: 5 has three bits, so 5 objects gain
    // 2 levels, or fewer where the chain ends sooner.
    return std::min(static_cast<int>(std::bit_width(static_cast<unsigned>(quantity))) - 1, levelsLeft);
}

// What is not defined sorts last.
int PlaceInSheet(const std::shared_ptr<StaticDataDefinition>& definition) {
    return definition ? definition->Index : std::numeric_limits<int>::max();
}

} // namespace

MergeObjectDefinitionPtr MergeService::GetMergeObjectDefinition(const std::string& definitionId) const {
    return _catalog.Find(definitionId);
}

std::shared_ptr<RarityDefinition> MergeService::GetMergeObjectRarity(const std::string& definitionId) const {
    return _catalog.RarityOf(definitionId);
}

ServiceResponse<MergeObjectDefinitions> MergeService::GetMergeObjectChain(const std::string& definitionId) const {
    const MergeObjectDefinitions& chain = _catalog.ChainOf(definitionId);
    if (chain.empty()) return Error(ErrorCodes::MergeObjectDefinitionNotDefined);
    return Ok(chain);
}

int MergeService::GetMergeObjectLevel(const std::string& definitionId) const {
    return _catalog.LevelOf(definitionId);
}

int MergeService::GetMergeObjectChainMaxLevel(const std::string& definitionId) const {
    return _catalog.MaxLevelOf(definitionId);
}

bool MergeService::ContainWildCard(const std::vector<std::string>& definitionIds) const {
    return std::ranges::any_of(definitionIds, [this](const std::string& id) { return _catalog.IsWildCard(id); });
}

MergeObjectDefinitionPtr MergeService::GetPossibleMergeObjectByQuantity(const std::string& definitionId,
                                                                        int quantity) const {
    const MergeObjectDefinitions& chain = _catalog.ChainOf(definitionId);
    if (chain.empty()) return nullptr;
    const int level = _catalog.LevelOf(definitionId);
    // With 5 objects at level 2 of a chain of 6, 2 levels are gained: index 2 - 1 + 2 = 3, which
    // is level 4. The cap on levels gained keeps the index inside the chain, and a quantity below
    // 2 gives the object itself.
    return chain[level - 1 + LevelsGained(quantity, _catalog.MaxLevelOf(definitionId) - level)];
}

OrderedMap<std::string, int> MergeService::GetAutoMergeResult(const std::string& definitionId, int quantity) const {
    const MergeObjectDefinitions& chain = _catalog.ChainOf(definitionId);
    if (chain.empty()) return {};
    const int level = _catalog.LevelOf(definitionId);

    OrderedMap<std::string, int> counts;
    // Takes the highest reachable level first, then does the same with what is left. With 13
    // objects at level 1 of a chain of 5, one reaches level 4 (worth 8), one level 3 (worth 4),
    // and 1 is left over. The remainder is less than worth, so each round gains fewer levels and
    // no entry is written twice.
    while (const int gained = LevelsGained(quantity, _catalog.MaxLevelOf(definitionId) - level)) {
        const int worth = 1 << gained;
        counts[chain[level - 1 + gained]->Id] = quantity / worth;
        quantity %= worth;
    }
    // Written even when nothing is left, so a defined object is always listed itself, with 0 if
    // need be.
    counts[definitionId] = quantity;
    return counts;
}

MergeObjectDefinitions
MergeService::GetHighestMergeObjectsInChains(const std::vector<std::string>& definitionIds) const {
    DefinitionMap<MergeObjectDefinition> highestByRoot;
    for (const std::string& id : definitionIds) {
        const MergeObjectDefinitionPtr definition = _catalog.Find(id);
        if (!definition) continue;
        // The lowest object names the chain, so ids with the same root compete for one entry.
        MergeObjectDefinitionPtr& highest = highestByRoot[_catalog.ChainOf(id).front()->Id];
        // Height goes by the place in the sheet, not by level; on a tie the first stays.
        if (!highest || highest->Index < definition->Index) highest = definition;
    }
    return highestByRoot.Values();
}

MergeObjectDefinitions MergeService::SortByRarity(const std::vector<std::string>& definitionIds, bool reverse) const {
    MergeObjectDefinitions definitions;
    for (const std::string& id : definitionIds) {
        if (const MergeObjectDefinitionPtr definition = _catalog.Find(id)) definitions.push_back(definition);
    }

    const auto rarity = [this](const MergeObjectDefinitionPtr& object) {
        return PlaceInSheet(_catalog.RarityOf(object->Id));
    };
    // Objects without a known rarity come last, or first when reversed.
    if (reverse) {
        StableSortByDescending(definitions, rarity);
    } else {
        StableSortBy(definitions, rarity);
    }
    return definitions;
}

int MergeService::MergeItemRewardIndexComparison(const Reward& a, const Reward& b) const {
    // Negative when a comes first, and 0 when neither is defined. The difference fits an int as
    // long as no Index is negative.
    return PlaceInSheet(_catalog.Find(a.Id)) - PlaceInSheet(_catalog.Find(b.Id));
}

} // namespace vallowyn
