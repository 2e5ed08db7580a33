/*
 * Builds a store offer, a cost paired with goods, to suit one player. Generate picks a strategy
 * from the category's content type and the slot's filter. Animal cards and discovered objects are
 * gathered by rarity and drawn through the slot's loot table, a plain slot rolls that table
 * directly, and a task slot works back from the most expensive open need. Every strategy can end
 * without an offer, and the errors it is handed by other services are logged rather than passed
 * on.
 */
#include "economy/store/PlayerNeedsOffers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/math/Random.h"
#include "base/math/Rounding.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

namespace {

constexpr Logger PlayerNeedsOffersLog("StoreService");

constexpr const char* NeverSoldRarityId = "RR_Special";

// A need below this level is met with the first object of its chain, and any other with the object just below it.
constexpr int FirstLevelWithShortcut = 4;

// Accepts a null definition and answers false, so the result of a lookup can be passed straight
// in.
bool IsForSale(const MergeObjectDefinitionPtr& object) {
    return object && !object->PurchaseCost.IsEmpty() && object->Type != MergeType::Social &&
           object->RarityId != NeverSoldRarityId;
}

// Looks only at the first reward of each item already in the category, which is enough for the
// single-reward offers made here.
bool IsOnOffer(const StoreCategoryModel& category, const std::string& id) {
    return std::ranges::any_of(category.Items, [&](const auto& item) {
        return RewardLists::FirstOf(item.second->Definition->Reward).Id == id;
    });
}

Reward CostIn(CurrencyType currency, double amount) {
    return Reward(RewardAction::Revoke, RewardType::Resource, EnumName(currency), amount);
}

} // namespace

// Must run before Generate: card prices come from the rarities, and the pricing of task offers
// reads the configuration.
void PlayerNeedsOffers::LoadStaticData(const StaticDataContext& staticData) {
    _rarities = staticData.GetDefinitions<RarityDefinition>();
    _configuration = staticData.GetDefinitionOrDefault<ConfigurationDefinition>();
}

// The filter of an animal card slot is read inside OfferAnimalCards, so the switch below concerns
// merge objects only.
std::optional<PlayerNeedsOffers::Offer> PlayerNeedsOffers::Generate(const StoreCategoryModel& category,
                                                                    const StoreItemDefinition& slot) {
    if (category.Definition->ContentType == RewardType::AnimalCard) return OfferAnimalCards(category, slot);
    if (category.Definition->ContentType != RewardType::MergeObject) return std::nullopt;

    switch (slot.ContentFilter) {
    case StoreContentFilter::None: return OfferRolledObject(slot);
    case StoreContentFilter::Unlocked: return OfferDiscoveredObject(category, slot);
    case StoreContentFilter::RequiredForTask: return OfferStepTowardsTask();
    default: return std::nullopt;
    }
}

std::optional<PlayerNeedsOffers::Offer> PlayerNeedsOffers::OfferAnimalCards(const StoreCategoryModel& category,
                                                                            const StoreItemDefinition& slot) {
    const auto animals = _animals.GetCollectibleAnimals();
    if (animals.HasError()) {
        PlayerNeedsOffersLog.Error(animals.ErrorCode);
        return std::nullopt;
    }

    // One filter value asks for animals the player has collected; with any other, being available
    // is enough. The test below is "at least", so it relies on the order of the AnimalAvailability
    // values.
    const AnimalAvailability required = slot.ContentFilter == StoreContentFilter::ActiveAndDiscovered
                                            ? AnimalAvailability::Collected
                                            : AnimalAvailability::Available;
    IdsByRarity candidates;
    for (const auto& animal : animals.Response) {
        if (animal->Definition->Enabled && animal->Availability.Value() >= required && !animal->IsAtMaxLevel() &&
            !IsOnOffer(category, animal->DefinitionId)) {
            candidates[animal->Definition->RarityId].push_back(animal->DefinitionId);
        }
    }

    const std::optional<Draw> draw = DrawByRarity(candidates, slot.LootTableId);
    if (!draw) return std::nullopt;
    // The lookup cannot miss, because DrawByRarity gives no draw for a rarity without a
    // definition.
    const double cardPrice = _rarities.at(draw->RarityId)->AnimalCardHardCurrencyValue;
    // The cost covers the whole stack: 3 cards at 20 each are offered for 60.
    return Offer{CostIn(CurrencyType::R_HardCurrency, draw->Count * cardPrice),
                 Reward(RewardAction::Grant, RewardType::AnimalCard, draw->Id, draw->Count)};
}

std::optional<PlayerNeedsOffers::Offer> PlayerNeedsOffers::OfferRolledObject(const StoreItemDefinition& slot) {
    const ServiceResponse<Reward> rolled = _rewards.RollRewardFromLootTable(
        RewardString::FromRewardParts(RewardAction::Grant, RewardType::LootTable, slot.LootTableId, 1));
    if (rolled.HasError()) {
        PlayerNeedsOffersLog.Error("Failed to roll merge object: {}.", rolled.ErrorCode);
        return std::nullopt;
    }
    // The roll decides both object and count; the price still comes from the object's own
    // definition.
    return AtListPrice(rolled.Response.Id, rolled.Response.WholeQuantity());
}

std::optional<PlayerNeedsOffers::Offer> PlayerNeedsOffers::OfferDiscoveredObject(const StoreCategoryModel& category,
                                                                                 const StoreItemDefinition& slot) {
    const auto needs = _taskChains.GetActiveTaskChainNeeds(/*includeSocial=*/false);
    IdsByRarity candidates;
    for (const std::string& id : _discovery.GetDiscoveredContentByType(ContentDiscoveryType::MergeObject)) {
        const MergeObjectDefinitionPtr object = _merge.GetMergeObjectDefinition(id);
        // Objects that an active task needs are held back from this kind of slot.
        // OfferStepTowardsTask is the strategy that starts from those needs.
        if (IsForSale(object) && !IsOnOffer(category, id) && !needs.contains(id))
            candidates[object->RarityId].push_back(id);
    }

    const std::optional<Draw> draw = DrawByRarity(candidates, slot.LootTableId);
    return draw ? AtListPrice(draw->Id, draw->Count) : std::nullopt;
}

// Offers something lower in the chain of the needed object instead of the object itself, except
// where that object is the first of its chain.
std::optional<PlayerNeedsOffers::Offer> PlayerNeedsOffers::OfferStepTowardsTask() {
    const std::optional<Reward> need = DearestNeed();
    if (!need) return std::nullopt;
    const auto chain = _merge.GetMergeObjectChain(need->Id);
    if (chain.HasError()) {
        PlayerNeedsOffersLog.Error("Failed to retrieve chain for {}: {}.", need->Id, chain.ErrorCode);
        return std::nullopt;
    }

    const int level = _merge.GetMergeObjectLevel(need->Id);
    // Levels count from 1 and the chain from 0. A need of level 5 gives index 3, the level 4
    // object, while a need of level 3 gives index 0. The reference points into chain, which has to
    // stay alive until the offer is made.
    const std::string& offeredId = chain.Response.at(level < FirstLevelWithShortcut ? 0 : level - 2)->Id;
    const int count = std::max(1, ToInt(UnitsIn(offeredId)) / DrawShareOf(*need));

    std::optional<Offer> offer = AtListPrice(offeredId, count);
    if (!offer) return std::nullopt;
    const double price = ScaleBy(offer->Cost.Quantity, _configuration->StoreMergeObjectGeneratedCostModifierPercentage);
    // Replaces the list price's currency with merge currency and drops the fraction, so a scaled
    // price of 37.9 becomes 37.
    offer->Cost = CostIn(CurrencyType::R_MergeCurrency, std::trunc(price));
    return offer;
}

// The slot's loot table has a row for each rarity, with that rarity's weight and range of counts.
std::optional<PlayerNeedsOffers::Draw> PlayerNeedsOffers::DrawByRarity(const IdsByRarity& candidates,
                                                                       const std::string& lootTableId) {
    std::vector<LootTableItem> rows = _rewards.GetLootTableItemsByLootTableId(lootTableId).Values();
    // Here a row's RewardId holds a rarity id. Rows without candidates go before the draw, so it
    // cannot land on a rarity that has nothing to give; with candidates in one rarity only, that
    // rarity's row alone remains.
    std::erase_if(rows, [&](const LootTableItem& row) { return !candidates.contains(row.RewardId); });

    const std::optional<LootTableItem> row = _rewards.GetRandomFromLootTableItems(rows);
    if (!row || !_rarities.contains(row->RewardId)) return std::nullopt;
    Random& random = Random::Shared();
    // The candidates are certain to hold this rarity, since rows without it were erased above.
    return Draw{random.Pick(candidates.at(row->RewardId)), row->RewardId, random.Between(row->MinCount, row->MaxCount)};
}

// An object without a price is not offered, rather than given away.
std::optional<PlayerNeedsOffers::Offer> PlayerNeedsOffers::AtListPrice(const std::string& mergeObjectId,
                                                                       int count) const {
    const MergeObjectDefinitionPtr object = _merge.GetMergeObjectDefinition(mergeObjectId);
    if (!object || object->PurchaseCost.IsEmpty()) return std::nullopt;

    // Only the first entry of the purchase cost is charged, multiplied by the count: 3 objects at
    // 15 each cost 45.
    const Reward price = RewardLists::FirstOf(object->PurchaseCost);
    return Offer{Reward(RewardAction::Revoke, price.Type, price.Id, price.Quantity * count),
                 Reward(RewardAction::Grant, RewardType::MergeObject, mergeObjectId, count)};
}

// Compares needs by the price of the full quantity, so 3 objects at 40 (120) beat one at 100. On a
// tie the earlier need stays, and a need priced at zero is never chosen.
std::optional<Reward> PlayerNeedsOffers::DearestNeed() const {
    std::optional<Reward> dearest;
    std::int64_t highestPrice = 0;
    for (const auto& [id, need] : _taskChains.GetActiveTaskChainNeeds(/*includeSocial=*/false)) {
        const auto object = need.Type == RewardType::MergeObject ? _merge.GetMergeObjectDefinition(id) : nullptr;
        if (!IsForSale(object)) continue;

        // Widened before multiplying, so a large quantity times a large price does not overflow an
        // int.
        const std::int64_t price =
            std::int64_t{need.WholeQuantity()} * RewardLists::FirstOf(object->PurchaseCost).WholeQuantity();
        if (price > highestPrice) {
            highestPrice = price;
            dearest = need;
        }
    }
    return dearest;
}

// How many first-level objects it takes to make one.
double PlayerNeedsOffers::UnitsIn(const std::string& mergeObjectId) const {
    // Each level doubles the one before: level 1 is 1 unit and level 4 is 8.
    return std::ldexp(1.0, _merge.GetMergeObjectLevel(mergeObjectId) - 1);
}

// A part of the need, in first-level objects, and at least one.
int PlayerNeedsOffers::DrawShareOf(const Reward& need) const {
    // Two level 4 objects are 16 units. With percentages of 0.25 and 0.5, least is 4 and bound is
    // 8, and the draw is Between(4, 7). When the range is empty, least is used without a draw.
    const auto units = static_cast<float>(std::max(1, ToInt(UnitsIn(need.Id) * need.WholeQuantity())));
    const int least = ToInt(_configuration->StoreMergeObjectMinGeneratedPercentage * units);
    const int bound = ToInt(_configuration->StoreMergeObjectMaxGeneratedPercentage * units);
    return std::max(1, bound > least ? Random::Shared().Between(least, bound - 1) : least);
}

} // namespace vallowyn
