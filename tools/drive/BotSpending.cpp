#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"

namespace vallowyn::drive {
namespace {

constexpr std::string_view ChestCategory = "SC_Gacha";
constexpr std::string_view MarketCategory = "SC_Merge";
constexpr std::string_view GemsId = "R_HardCurrency";
constexpr std::string_view AcornsId = "R_MergeCurrency";

// The price of an offer when it is one currency of the island, as a player reads it on its card.
std::optional<Reward> PriceOf(const IStoreService& store, const std::string& category, const std::string& item) {
    const RewardString cost = store.GetAdjustedItemCost(category, item);
    if (cost.IsEmpty()) return std::nullopt;
    const std::vector<Reward> parts = cost.ToList();
    if (parts.size() != 1 || parts.front().Type != RewardType::Resource) return std::nullopt;
    return parts.front();
}

bool CanPay(const std::string& category, const std::string& item) {
    return Require<IRewardService>().CanPerformRevokes(Require<IStoreService>().GetAdjustedItemCost(category, item));
}

} // namespace

Move SpendPlay::TakeTurn() {
    for (Move (SpendPlay::*move)() : {&SpendPlay::LevelAnAnimalUp, &SpendPlay::SellATopPiece,
                                      &SpendPlay::BuyWhatATaskAsks, &SpendPlay::BuyAChest}) {
        if (Move done = (this->*move)()) return done;
    }
    return std::nullopt;
}

void SpendPlay::StartSitting() {
    _hasSpentGems = false;
}

std::string SpendPlay::TakeSpent() {
    const auto& texts = Require<ILocalizationService>();
    const auto& resources = Require<IResourceService>();
    std::string spent;
    for (const auto& [id, amount] : _spent) {
        const auto definition = resources.GetResourceDefinition(id);
        spent += fmt::format("  {} {:.0f}", definition ? texts.Get(definition->Name) : id, amount);
    }
    _spent.clear();
    return spent.empty() ? "  nothing" : spent;
}

void SpendPlay::Note(const Reward& price) {
    _spent[price.Id] += price.Quantity;
}

// Every animal whose cards and pawprints are enough goes up a level.
Move SpendPlay::LevelAnAnimalUp() {
    auto& animals = Require<IAnimalService>();
    for (const auto& animal : animals.GetCollectedAnimalModels()) {
        const auto can = animals.CanAnimalLevelUp(*animal);
        if (can.HasError() || !can.Response) continue;
        const std::string cost = animal->GetLevelUpCostString().ToString();
        const std::vector<Reward> price = RewardString::FromString(cost).ToList();
        if (animals.LevelUp(animal->DefinitionId).HasError()) continue;
        for (const Reward& part : price) Note(part);
        return fmt::format("levelled {} up to {}", animal->DefinitionId, animal->Level.Value());
    }
    return std::nullopt;
}

// A piece at the top of its chain merges no further, and no task here asks for it: it sells for acorns.
Move SpendPlay::SellATopPiece() {
    auto& board = Require<IMergeService>();
    const auto grid = board.GetGrid(MergeModel::PlayedGridIndex).Response;
    if (!grid) return std::nullopt;
    const TaskNeeds needs = CurrentTaskNeeds();
    const MergeObjectList objects = grid->MergeObjects;
    for (const MergeObjectPtr& object : objects) {
        if (!object->IsMovable || object->IsClone.Value() || !object->SpawnerGuid.empty()) continue;
        const MergeObjectDefinitionPtr definition = board.GetMergeObjectDefinition(object->DefinitionId);
        if (!definition || !definition->Becomes.empty() || definition->IsWildCard) continue;
        if (needs.Wanted.contains(object->DefinitionId)) continue;
        const std::vector<Reward> sale = definition->SellReward.ToList();
        if (sale.empty() || sale.front().Id != AcornsId) continue;
        if (!board.SellMergeObject(object->Coordinates, object->GridIndex).HasError())
            return fmt::format("sold the top piece {}", object->DefinitionId);
    }
    return std::nullopt;
}

// The market's offer of something that a task asks for, or that leads to it, bought with acorns.
Move SpendPlay::BuyWhatATaskAsks() {
    auto& store = Require<IStoreService>();
    const auto categories = store.GetStoreCategories();
    if (categories.HasError()) return std::nullopt;
    const TaskNeeds needs = CurrentTaskNeeds();
    for (const auto& category : categories.Response) {
        if (!category->Definition || category->Definition->Id != MarketCategory) continue;
        for (const auto& [itemId, item] : category->Items) {
            if (!item->Definition || !item->IsPurchaseable()) continue;
            const std::vector<Reward> offer = item->Definition->Reward.ToList();
            if (offer.empty() ||
                (!needs.Wanted.contains(offer.front().Id) && !needs.Feeders.contains(offer.front().Id)))
                continue;
            const auto price = PriceOf(store, category->Definition->Id, itemId);
            if (!price || price->Id != AcornsId || !CanPay(category->Definition->Id, itemId)) continue;
            if (store.PurchaseItem(category->Definition->Id, itemId).HasError()) continue;
            Note(*price);
            return fmt::format("bought {} in the market", offer.front().Id);
        }
    }
    return std::nullopt;
}

// Leaves are saved for the dearest leaf chest on offer, which the player's level opens, and spent on it whenever they
// suffice; gems buy the dearest chest that they can pay for, once a sitting, since they also pay for a Boost, storage
// and a doubled return.
Move SpendPlay::BuyAChest() {
    auto& store = Require<IStoreService>();
    const auto categories = store.GetStoreCategories();
    if (categories.HasError()) return std::nullopt;
    for (const auto& category : categories.Response) {
        if (!category->Definition || category->Definition->Id != ChestCategory) continue;
        // For each currency, its dearest chest: among all on offer, or among those it can pay for.
        std::map<std::string, std::pair<std::string, Reward>> dearest;
        for (const auto& [itemId, item] : category->Items) {
            if (!item->Definition || !item->IsPurchaseable()) continue;
            const auto price = PriceOf(store, category->Definition->Id, itemId);
            if (!price || price->Quantity <= 0 || (price->Id == GemsId && _hasSpentGems)) continue;
            if (price->Id == GemsId && !CanPay(category->Definition->Id, itemId)) continue;
            const auto found = dearest.find(price->Id);
            if (found == dearest.end() || price->Quantity > found->second.second.Quantity)
                dearest[price->Id] = std::pair(itemId, *price);
        }
        for (const auto& [currency, chest] : dearest) {
            const auto& [itemId, price] = chest;
            if (!CanPay(category->Definition->Id, itemId)) continue;
            if (store.PurchaseItem(category->Definition->Id, itemId).HasError()) continue;
            Note(price);
            if (currency == GemsId) _hasSpentGems = true;
            return fmt::format("bought {} for {:.0f} {}", itemId, price.Quantity, currency);
        }
    }
    return std::nullopt;
}

} // namespace vallowyn::drive
