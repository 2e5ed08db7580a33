#include "economy/rewards/RewardRoller.h"

#include <algorithm>
#include <numeric>

#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/math/Rounding.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

namespace {

constexpr Logger RewardRollerLog("RewardService");

// Far beyond any real nesting: only definitions that hold each other get here.
constexpr int MaxNesting = 16;
constexpr std::int64_t EmptyPoolWarningIntervalMs = 5000;

// The index of the weight that the roll falls on. A negative roll is drawn afresh.
std::optional<std::size_t> ChooseByWeight(const std::vector<int>& weights, int roll) {
    if (roll < 0) roll = Random::Shared().Below(ToInt(std::accumulate(weights.begin(), weights.end(), 0.0)));

    std::int64_t sum = 0;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        sum += weights[index];
        if (sum > roll) return index;
    }
    return std::nullopt;
}

void Append(std::vector<Reward>& list, const std::vector<Reward>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

std::vector<Reward>& SideOf(Rewards& rewards, RewardAction action) {
    return action == RewardAction::Revoke ? rewards.Revokes : rewards.Grants;
}

} // namespace

// One descent through boxes, tables and pools, which may hold one another.
class RewardRoller::Expansion {
public:
    explicit Expansion(RewardRoller& roller) : _roller(roller) {}

    // The quantity of a box, table or pool is how often it is rolled.
    void Expand(const Reward& reward, Rewards& into) {
        const int rolls = CeilToInt(reward.Quantity);
        switch (reward.Type) {
        case RewardType::RewardBox:
            for (int roll = 0; roll < rolls; ++roll) ExpandBox(reward, into);
            break;
        case RewardType::LootTable:
            for (int roll = 0; roll < rolls; ++roll) ExpandTable(reward, into);
            break;
        case RewardType::RewardPool: ExpandPool(reward, into); break;
        default: SideOf(into, reward.Action).push_back(reward);
        }
    }

    // Boxes inside a box are not shown being opened: their contents become its own. An item that the player has no
    // use for is left out only after its chance and count are drawn, so that it does not change what the others get.
    std::vector<Reward> OpenBox(const RewardBoxDefinition& box) {
        const int playerLevel = _roller._player.GetPlayer()->Level.Value();
        Rewards contents;
        for (const auto& item : box.RewardBoxItems) {
            if (!item->IsOfferedAt(playerLevel)) continue;
            if (item->DropChance < 1 && Random::Shared().Between(0.0f, 1.0f) >= item->DropChance) continue;

            const int count = Random::Shared().Between(item->MinCount, item->MaxCount);
            if (_roller.ShouldOmitReward(item->RewardId, item->RewardType)) continue;
            const Reward reward(RewardAction::Grant, item->RewardType, item->RewardId, count);
            if (reward.Type == RewardType::LootTable) {
                RollTableInBox(reward, contents);
            } else {
                Descend(reward, contents);
            }
        }
        return contents.Grants;
    }

private:
    // A cycle that branches would take for ever to reach the limit on every path, so the first to do so ends them all.
    void Descend(const Reward& reward, Rewards& into) {
        if (IsRolled(reward.Type) && !_isTooDeep && _depth == MaxNesting) {
            RewardRollerLog.Error(
                "Rewards are nested too deeply at {}. Boxes, loot tables and pools must form no cycle.", reward.Id);
            _isTooDeep = true;
        }
        if (IsRolled(reward.Type) && _isTooDeep) return;

        ++_depth;
        Expand(reward, into);
        --_depth;
    }

    static bool IsRolled(RewardType type) {
        return type == RewardType::RewardBox || type == RewardType::LootTable || type == RewardType::RewardPool;
    }

    void ExpandBox(const Reward& reward, Rewards& into) {
        const auto box = _roller._tables.Boxes.ValueOr(reward.Id);
        if (!box) return;

        const std::vector<Reward> contents = OpenBox(*box);
        Append(SideOf(into, reward.Action), contents);
        if (reward.Action == RewardAction::Grant) into.BoxReward[reward.Id].push_back(RewardLists::Coalesce(contents));
    }

    // Answers whether the table had a row to give.
    bool ExpandTable(const Reward& table, Rewards& into) {
        const std::optional<LootTableItem> row = _roller.ChooseRow(_roller._tables.RowsOf(table.Id));
        if (!row) return false;

        // A row's count does not multiply a box or a further table.
        Reward drawn = Reward::FromLootTableItem(*row, Random::Shared());
        if (drawn.Type == RewardType::RewardBox || drawn.Type == RewardType::LootTable) drawn.Quantity = 1;
        AddDrawn(drawn, table.Action, into);
        return true;
    }

    void RollTableInBox(const Reward& table, Rewards& contents) {
        for (int roll = 0; roll < table.WholeQuantity(); ++roll) {
            if (ExpandTable(table, contents)) continue;
            RewardRollerLog.Warn(
                "Rolled no items from loot table {}, likely because the player doesn't meet requirements for "
                "anything in the table.",
                table.Id);
        }
    }

    // The rarity is drawn once, and an item of it for each unit of the quantity.
    void ExpandPool(const Reward& reward, Rewards& into) {
        const std::optional<RewardPool> pool = _roller._tables.GetRewardPoolParts(reward.Id);
        if (!pool) return;
        const std::vector<const RewardPoolItem*> candidates = _roller.DrawCandidates(*pool, reward.Id);
        if (candidates.empty()) return;

        for (int roll = 0; roll < CeilToInt(reward.Quantity); ++roll) {
            const RewardPoolItem& item = *Random::Shared().Pick(candidates);
            AddDrawn(Reward::FromRewardPoolItem(item, pool->QuantityOf(item)), reward.Action, into);
        }
    }

    // What is drawn for a cost is a cost, except that a box or a table is always given.
    void AddDrawn(Reward drawn, RewardAction action, Rewards& into) {
        if (drawn.Type != RewardType::RewardBox && drawn.Type != RewardType::LootTable) drawn.Action = action;
        Descend(drawn, into);
    }

    RewardRoller& _roller;
    int _depth = 0;
    bool _isTooDeep = false;
};

Rewards RewardRoller::GenerateRewards(const std::vector<Reward>& entries) {
    Rewards rewards;
    for (const Reward& entry : entries) {
        if (entry.Type == RewardType::NotSupported) continue;
        if (entry.Type == RewardType::RewardPool && entry.Quantity > 1) {
            RewardRollerLog.Warn(
                "Quantity is set to {} for reward {}. This is a data error: Reward Pool items do not use quantity.",
                entry.QuantityText(), entry.Id);
        }
        Expansion(*this).Expand(entry, rewards);
    }
    return rewards;
}

std::vector<Reward> RewardRoller::RollBoxContents(const std::string& rewardBoxId) {
    const auto box = _tables.Boxes.ValueOr(rewardBoxId);
    return box ? Expansion(*this).OpenBox(*box) : std::vector<Reward>();
}

std::optional<LootTableItem> RewardRoller::ChooseRow(std::vector<LootTableItem> rows, int roll) const {
    std::erase_if(rows, [this](const LootTableItem& row) { return ShouldOmitReward(row.RewardId, row.RewardType); });

    std::vector<int> weights;
    for (const LootTableItem& row : rows) weights.push_back(row.Weight);
    const std::optional<std::size_t> chosen = ChooseByWeight(weights, roll);
    return chosen ? std::optional(rows[*chosen]) : std::nullopt;
}

bool RewardRoller::IsOffered(const RewardBoxItemDefinition& item) const {
    return item.IsOfferedAt(_player.GetPlayer()->Level.Value()) && !ShouldOmitReward(item.RewardId, item.RewardType);
}

// Cards are left out while their animal cannot take them. A card that names a rarity is kept, and then refused, since
// it names no animal.
bool RewardRoller::ShouldOmitReward(const std::string& rewardId, RewardType rewardType) const {
    if (rewardType != RewardType::AnimalCard || _tables.Rarities.contains(rewardId)) return false;

    const auto animal = _animals.GetAnimal(rewardId).Response;
    return !animal || !animal->Definition->Enabled || animal->Availability.Value() == AnimalAvailability::Unavailable ||
           animal->IsAtMaxLevel();
}

std::vector<const RewardPoolItem*> RewardRoller::DrawCandidates(const RewardPool& pool, const std::string& rewardId) {
    const auto candidatesOf = [&](const std::string& rarityId) {
        std::vector<const RewardPoolItem*> candidates;
        for (const auto& item : pool.Pool->Items) {
            if (item->RarityId == rarityId && !ShouldOmitReward(item->RewardId, item->RewardType) &&
                _conditions.MeetsConditions(item->PlayerConditions)) {
                candidates.push_back(item.get());
            }
        }
        return candidates;
    };

    // A rarity that the pool has nothing of for this player is not rolled, as the odds form shows it at 0%: a box
    // paid for gives what it can rather than nothing. Only a pool with nothing at all to give comes back empty.
    std::vector<int> weights;
    for (const auto& row : pool.Weights->Items)
        weights.push_back(candidatesOf(row->RarityId).empty() ? 0 : row->Weight);
    const bool anyToGive = std::ranges::any_of(weights, [](int weight) { return weight > 0; });
    if (!anyToGive) {
        weights.clear();
        for (const auto& row : pool.Weights->Items) weights.push_back(row->Weight);
    }
    const std::optional<std::size_t> chosen = ChooseByWeight(weights, -1);
    const std::string rarityId = chosen ? pool.Weights->Items[*chosen]->RarityId : "";
    const std::vector<const RewardPoolItem*> candidates = candidatesOf(rarityId);

    // One box can roll a pool many times over, which is not worth a line each.
    const std::int64_t now = FrameLoop::Current().WallTimeMs();
    if (candidates.empty() &&
        (!_lastEmptyPoolWarningMs || now - *_lastEmptyPoolWarningMs > EmptyPoolWarningIntervalMs)) {
        RewardRollerLog.Warn(
            "There were no valid reward pool items for {} for a roll of {}. Returning without granting anything.",
            rewardId, rarityId);
        _lastEmptyPoolWarningMs = now;
    }
    return candidates;
}

} // namespace vallowyn
