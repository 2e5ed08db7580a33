/*
 * Works out what a kind of plantable produces at a given level, from definitions and the boosts in
 * force, without needing a plantable on the island. GetProductsAtLevel lists the merge objects
 * first, from ModifierProducts, and then the generators that have a reward of their own.
 * GetAllProducts takes that list at the last milestone, rewrites it with starting amounts and
 * objects, and keeps it for the next call.
 */
#include "island/plantables/PlantableService.h"

#include <algorithm>

#include "base/math/Rounding.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/merge/IMergeLookup.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableServiceProductsLog("PlantableService");

// Restates the products of the last milestone as they begin: the currency's first amount, and each chain's first
// object.
void ShowFromTheStart(std::vector<GeneratorOutput>& products, const Reward& firstCurrency, const IMergeLookup& merge) {
    // Matched by id, so the last milestone's list may hold the currency at another place than the
    // first level's list.
    const auto currency = std::ranges::find(products, firstCurrency.Id, [](const auto& row) { return row.Reward.Id; });
    if (currency != products.end()) currency->Reward.Quantity = firstCurrency.Quantity;

    for (GeneratorOutput& product : products) {
        if (product.Reward.Type != RewardType::MergeObject) continue;
        const auto chain = merge.GetMergeObjectChain(product.Reward.Id).Response;
        // For a chain a, b, c, a product of c is shown as a. An object without a chain keeps its
        // own id.
        if (!chain.empty()) product.Reward.Id = chain.front()->Id;
    }
}

} // namespace

std::vector<GeneratorOutput> PlantableService::GetProductsAtLevel(const std::string& definitionId, int level) const {
    const auto milestone = _catalog.MilestoneAt(definitionId, level);
    if (!milestone) return {};

    std::vector<GeneratorOutput> products = ModifierProducts(definitionId, level);
    const std::vector<Boost> boosts = BoostsFor(definitionId);
    // The kind needs no null check here: MilestoneAt gives a value only for a kind that the
    // catalog knows.
    for (const std::string& generatorId : _catalog.Kind(definitionId)->GeneratorIdsSplit()) {
        const auto generator = _generators->GetGeneratorDefinitionById(generatorId).Response;
        if (!generator) {
            PlantableServiceProductsLog.Warn("Cannot find generator from formula: {}", generatorId);
            continue;
        }
        // Generators with no reward of their own are covered by ModifierProducts, through the
        // rewards in their modifiers.
        if (generator->RewardString.IsEmpty()) continue;

        GeneratorOutput& product = products.emplace_back();
        product.Reward = generator->RewardString.ToReward();
        // The milestone and the boost are both applied before rounding, so the figure is rounded
        // to significant digits once, at the end.
        product.Reward.Quantity = RoundSignificant(ScaleBy(product.Reward.Quantity, milestone->PayoutMultiplier) *
                                                   _generators->GetBoostRates(generatorId, boosts).PayoutRate);
        product.PayoutInterval = generator->PayoutTime;
    }
    return products;
}

// Of the merge objects that the unlocked generators make, the highest of each chain.
std::vector<GeneratorOutput> PlantableService::ModifierProducts(const std::string& definitionId, int level) const {
    std::vector<RewardString> unlocked;
    for (const auto& [generatorId, modifier] : _catalog.ModifiersAt(definitionId, level)) {
        // A locked modifier makes nothing yet, and one without a reward has nothing to list.
        if (!modifier.IsLocked && !modifier.Reward.IsEmpty()) unlocked.push_back(modifier.Reward);
    }
    if (unlocked.empty()) return {};

    std::vector<Reward> rewards =
        _rewards->GetSortedRewards(RewardString::FromRewardStrings(unlocked), [this](const Reward& a, const Reward& b) {
            // The comparison gives a signed number; "below zero" turns it into the strict order
            // that sorting needs.
            return _merge->MergeItemRewardIndexComparison(a, b) < 0;
        });
    // Has to come before the ids are gathered, or a reward of zero could count as the highest of
    // its chain and push out one that is really paid.
    std::erase_if(rewards, [](const Reward& reward) { return reward.Quantity <= 0; });

    std::vector<std::string> ids;
    for (const Reward& reward : rewards) ids.push_back(reward.Id);
    const auto highest = _merge->GetHighestMergeObjectsInChains(ids);

    std::vector<GeneratorOutput> products;
    for (const Reward& reward : rewards) {
        // If a chain a, b, c is present with a and c, only c stays. Filtering the rewards, rather
        // than walking the highest objects, keeps the sorted order and the quantities.
        if (std::ranges::none_of(highest, [&](const auto& object) { return object->Id == reward.Id; })) continue;
        GeneratorOutput& product = products.emplace_back();
        product.Reward = reward;
        product.EnableMergeChainButton = true;
    }
    return products;
}

// The list is worked out on the first call for a kind and kept until LoadStaticData clears the
// cache. A kind without milestones gives an empty list that is not cached.
std::vector<GeneratorOutput> PlantableService::GetAllProducts(const std::string& definitionId) const {
    if (const auto* known = _allProductsByKind.Find(definitionId)) return *known;

    const std::optional<int> lastLevel = _catalog.LastMilestoneLevel(definitionId);
    if (!lastLevel) return {};

    // The last milestone's level decides which products are listed, and level 1 supplies the
    // currency's amount: 500 at the end and 10 at the start is shown as 10.
    std::vector<GeneratorOutput> products = GetProductsAtLevel(definitionId, *lastLevel);
    const std::vector<GeneratorOutput> first = GetProductsAtLevel(definitionId, 1);
    const auto currency =
        std::ranges::find(first, RewardType::Resource, [](const auto& row) { return row.Reward.Type; });
    // Without a currency at level 1 the list stays as the last milestone gives it, merge objects
    // included.
    if (currency != first.end()) ShowFromTheStart(products, currency->Reward, *_merge);

    _allProductsByKind.emplace(definitionId, products);
    return products;
}

} // namespace vallowyn
