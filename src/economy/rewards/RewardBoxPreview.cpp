/*
 * Builds a model of what a reward box may give: the items with their ranges, the guaranteed
 * rarities and the drop rates. Outline walks the box's offered items and hands each to the step
 * for its kind; loot tables can lead to nested boxes, which run through Outline again and are
 * folded into the outer model. _enclosingBoxIds is the state shared along that descent, and it is
 * what ends a cycle. Describe adds icons and names on top, while MayHold needs only the outline.
 * PoolOdds stands apart and reads the pools and the player's collection directly.
 */
#include "economy/rewards/RewardBoxPreview.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "economy/rewards/RewardRoller.h"
#include "economy/rewards/RewardTables.h"

namespace vallowyn {

namespace {

constexpr Logger RewardBoxPreviewLog("RewardService");

RewardBoxItem Entry(RewardType type, const std::string& id, int min, int max) {
    return {.Id = id, .Icon = {}, .Min = min, .Max = max, .Name = {}, .Type = type};
}

// Points into the vector, so the result must be used before anything is added to it.
RewardBoxItem* FindSame(std::vector<RewardBoxItem>& entries, const RewardBoxItem& wanted) {
    const auto found = std::ranges::find_if(
        entries, [&](const RewardBoxItem& entry) { return entry.Type == wanted.Type && entry.Id == wanted.Id; });
    return found == entries.end() ? nullptr : &*found;
}

// What comes from a table is shown by kind, such as "merge objects"; only resources are told apart.
RewardBoxItem* FindAlike(std::vector<RewardBoxItem>& entries, const RewardBoxItem& wanted) {
    if (wanted.Type == RewardType::Resource) return FindSame(entries, wanted);
    const auto found = std::ranges::find(entries, wanted.Type, &RewardBoxItem::Type);
    return found == entries.end() ? nullptr : &*found;
}

// A null match appends. Otherwise the counts add up, as one reward comes on top of the other: 1 to
// 2 and 3 to 4 become 4 to 6.
void AddOrAppend(std::vector<RewardBoxItem>& entries, RewardBoxItem* match, const RewardBoxItem& entry) {
    if (match) {
        match->Min += entry.Min;
        match->Max += entry.Max;
    } else {
        entries.push_back(entry);
    }
}

// Logs what would make the pool's counts meaningless.
bool IsSound(const RewardPool& pool) {
    const auto& items = pool.Pool->Items;
    const auto& weights = pool.Weights->Items;

    const bool hasFreeItem = std::ranges::count(items, 0, &RewardPoolItem::Value) > 0;
    if (hasFreeItem) RewardBoxPreviewLog.Error("Reward pool {} contains an item with a value of 0.", pool.Pool->Id);

    const auto unreachable = std::ranges::find_if(items, [&](const auto& item) {
        return std::ranges::count(weights, item->RarityId, &RarityWeightTableItem::RarityId) == 0;
    });
    if (unreachable != items.end()) {
        RewardBoxPreviewLog.Error(
            "Reward pool {} contains an item ({}) with a rarity not contained in the rarity weight table ({}).",
            pool.Pool->Id, (*unreachable)->RewardId, pool.Weights->Id);
    }
    return !hasFreeItem && unreachable == items.end();
}

// The rarities of which the player has collected an animal that is in the pool.
std::set<std::string> CollectedRarities(const RewardPool& pool, const IAnimalService& animals) {
    std::set<std::string> rarityIds;
    for (const auto& animal : animals.GetCollectedAnimalModels()) {
        if (std::ranges::count(pool.Pool->Items, animal->DefinitionId, &RewardPoolItem::RewardId) > 0) {
            rarityIds.insert(animal->Definition->RarityId);
        }
    }
    return rarityIds;
}

} // namespace

RewardBoxModel RewardBoxPreview::Describe(const std::shared_ptr<RewardBoxDefinition>& box) {
    RewardBoxModel model = Outline(box);
    for (RewardBoxItem& item : model.PotentialItems) {
        item.Icon = _rewards.GetIconForReward(item.Type, item.Id);
        item.Name = _rewards.GetNameForReward(item.Type, item.Id);
    }
    return model;
}

// Contents of nested boxes count too, since Outline folds them in. A box that comes from a loot
// table is itself not listed, only what it holds.
bool RewardBoxPreview::MayHold(const std::shared_ptr<RewardBoxDefinition>& box, RewardType type) {
    return std::ranges::count(Outline(box).PotentialItems, type, &RewardBoxItem::Type) > 0;
}

RewardBoxModel RewardBoxPreview::Outline(const std::shared_ptr<RewardBoxDefinition>& box) {
    Draft draft;
    draft.Model.Definition = box;

    // The id is on the list only while this box is being walked. A box inside itself is thus
    // recognized, while the same box met twice side by side is outlined both times.
    _enclosingBoxIds.push_back(box->Id);
    for (const auto& item : box->RewardBoxItems) {
        if (!_roller.IsOffered(*item)) continue;
        switch (item->RewardType) {
        case RewardType::RewardPool: AddPool(*item, draft); break;
        case RewardType::LootTable: AddLootTable(*item, draft); break;
        default: AddPlainItem(*item, draft);
        }
    }
    _enclosingBoxIds.pop_back();

    auto& items = draft.Model.PotentialItems;
    // Appended without a search for equals, so a reward that is in a nested box and in this one
    // stays as two entries.
    items.insert(items.end(), draft.Entries.begin(), draft.Entries.end());
    return std::move(draft.Model);
}

void RewardBoxPreview::AddPlainItem(const RewardBoxItemDefinition& item, Draft& draft) const {
    const RewardBoxItem entry = Entry(item.RewardType, item.RewardId, item.MinCount, item.MaxCount);
    RewardBoxItem* earlier = FindSame(draft.Entries, entry);

    // Certain to drop, and at least one: only then is the card entered as a guarantee. A drop
    // chance below 1 leaves just the entry with its range.
    const bool isGuaranteedCard =
        item.RewardType == RewardType::AnimalCard && item.DropChance >= 1 && item.MinCount >= 1;
    if (isGuaranteedCard && !earlier) {
        const auto animal = FindAnimal(item.RewardId);
        if (!animal) return;
        draft.Model.DropRates.push_back({item.RewardId, 1, animal->Rarity->Name, animal->Rarity->Index});
        draft.Model.Guarantees.push_back({animal->Rarity->Index, item.MinCount});
    }
    AddOrAppend(draft.Entries, earlier, entry);
}

void RewardBoxPreview::AddPool(const RewardBoxItemDefinition& item, Draft& draft) const {
    const std::optional<RewardPool> pool = _tables.GetRewardPoolParts(item.RewardId);
    if (!pool) return;

    const bool isSound = IsSound(*pool);
    for (const auto& card : pool->Pool->Items) {
        if (card->RewardType != RewardType::AnimalCard) continue;
        const auto animal = FindAnimal(card->RewardId);
        if (!animal || !animal->Definition->Enabled) continue;

        // An unsound pool still shows its cards, with 1 each in place of a count. Minimum and
        // maximum are the same, as the box item's own counts play no part.
        const int count = isSound ? pool->QuantityOf(*card) : 1;
        draft.Entries.push_back(Entry(RewardType::AnimalCard, card->RewardId, count, count));
    }
}

void RewardBoxPreview::AddLootTable(const RewardBoxItemDefinition& item, Draft& draft) {
    const std::vector<LootTableItem> rows = _tables.RowsOf(item.RewardId);

    // One roll gives one row, so rows that are alike widen a range rather than add up.
    std::vector<RewardBoxItem> oneRoll;
    for (const LootTableItem& row : rows) {
        const RewardBoxItem entry = Entry(row.RewardType, row.RewardId, row.MinCount, row.MaxCount);
        if (row.RewardType == RewardType::RewardBox) {
            // A nested box goes straight to the model, once for each row that names it, and is not
            // multiplied by the rolls.
            AddNestedBox(row.RewardId, draft.Model);
        } else if (RewardBoxItem* alike = FindAlike(oneRoll, entry)) {
            alike->Min = std::min(alike->Min, entry.Min);
            alike->Max = std::max(alike->Max, entry.Max);
        } else {
            oneRoll.push_back(entry);
        }
    }
    // The minimum of rolls is passed, since a guarantee can count only on rolls that are certain.
    AddCardShares(rows, item.MinCount, draft.Model);

    for (RewardBoxItem& entry : oneRoll) {
        // Rows of 2 to 5 and 1 to 3 have become 1 to 5, and with 2 to 3 rolls that makes 2 to 15.
        // This is then added to what other items of the box gave, since those are separate
        // rewards.
        entry.Min *= item.MinCount;
        entry.Max *= item.MaxCount;
        AddOrAppend(draft.Entries, FindAlike(draft.Entries, entry), entry);
    }
}

void RewardBoxPreview::AddNestedBox(const std::string& rewardBoxId, RewardBoxModel& model) {
    const auto box = _rewards.GetRewardBoxDefinition(rewardBoxId);
    // If this box holds another that holds it again, the descent stops here on the second meeting;
    // without this, Outline would call itself without end.
    const bool holdsItself = std::ranges::count(_enclosingBoxIds, rewardBoxId) > 0;
    if (!box || holdsItself) return;

    const RewardBoxModel nested = Outline(box);
    model.Guarantees.insert(model.Guarantees.end(), nested.Guarantees.begin(), nested.Guarantees.end());
    model.DropRates.insert(model.DropRates.end(), nested.DropRates.begin(), nested.DropRates.end());
    for (const RewardBoxItem& item : nested.PotentialItems) {
        AddOrAppend(model.PotentialItems, FindSame(model.PotentialItems, item), item);
    }
}

// A table whose cards share one rarity guarantees that rarity; otherwise each animal has its share by weight.
void RewardBoxPreview::AddCardShares(const std::vector<LootTableItem>& rows, int rolls, RewardBoxModel& model) const {
    std::vector<RewardBoxDropRate> shares;
    float totalWeight = 0;
    for (const LootTableItem& row : rows) {
        const auto animal = row.RewardType == RewardType::AnimalCard ? FindAnimal(row.RewardId) : nullptr;
        // Rows without a usable animal count neither as shares nor in the total, so a share is one
        // among the cards, not among all rows.
        if (!animal) continue;
        shares.push_back({row.RewardId, static_cast<float>(row.Weight), animal->Rarity->Name, animal->Rarity->Index});
        totalWeight += shares.back().DropRate;
    }
    if (shares.empty()) return;

    const int rarity = shares.front().RarityIndex;
    // Fewer matches than shares means more than one rarity. Weights of 30 and 10 then give 0.75
    // and 0.25.
    if (std::ranges::count(shares, rarity, &RewardBoxDropRate::RarityIndex) < std::ssize(shares)) {
        for (RewardBoxDropRate& share : shares) {
            share.DropRate = totalWeight > 0 ? share.DropRate / totalWeight : 0;
            model.DropRates.push_back(share);
        }
        return;
    }

    const auto guarantee = std::ranges::find(model.Guarantees, rarity, &RewardBoxGuarantee::RarityIndex);
    if (guarantee == model.Guarantees.end()) {
        model.Guarantees.push_back({rarity, rolls});
    } else {
        // Guarantees of one rarity add up: one of 1 and a table rolled twice make 3.
        guarantee->MinCount += rolls;
    }
    model.DropRates.push_back({"", 1, shares.front().RarityString, rarity});
}

// Only rarities that the player has an animal of count, and the pools of a box are independent chances.
OrderedMap<std::string, float> RewardBoxPreview::PoolOdds(const RewardBoxDefinition& box) const {
    OrderedMap<std::string, float> odds;
    for (const auto& item : box.RewardBoxItems) {
        if (item->RewardType != RewardType::RewardPool) continue;
        const std::optional<RewardPool> pool = _tables.GetRewardPoolParts(item->RewardId);
        if (!pool) continue;

        const std::set<std::string> collected = CollectedRarities(*pool, _animals);
        float totalWeight = 0;
        for (const auto& row : pool->Weights->Items) {
            // Rarities without a collected animal are left out of the total too, so the others
            // share the full 1: weights of 70, 30 and 10 with the last uncollected give 0.7, 0.3
            // and 0.
            if (collected.contains(row->RarityId)) {
                totalWeight += static_cast<float>(row->Weight);
            } else {
                RewardBoxPreviewLog.Warn(
                    "Player has no animals of {} rarity and so the odds of this rarity will be 0%!", row->RarityId);
            }
        }

        for (const auto& row : pool->Weights->Items) {
            const bool counts = totalWeight > 0 && collected.contains(row->RarityId);
            const float chance = counts ? static_cast<float>(row->Weight) / totalWeight : 0;
            const auto [entry, isNew] = odds.try_emplace(row->RarityId, chance);
            // The chance that at least one pool gives the rarity: 0.5 and 0.4 make 1 - 0.5 * 0.6 =
            // 0.7.
            if (!isNew) entry->second = 1 - (1 - chance) * (1 - entry->second);
        }
    }
    return odds;
}

std::shared_ptr<AnimalModel> RewardBoxPreview::FindAnimal(const std::string& id) const {
    const auto animal = _animals.GetAnimal(id).Response;
    // Callers read the rarity without a check of their own, so an animal without one is answered
    // as none.
    return animal && animal->Rarity ? animal : nullptr;
}

} // namespace vallowyn
