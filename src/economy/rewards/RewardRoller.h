#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/rewards/Reward.h"
#include "economy/rewards/RewardTables.h"

namespace vallowyn {

class IAnimalService;
class IContextualPlayerService;
class IPlayerConditions;

// Turns boxes, loot tables and pools into the things that they give this player. It grants nothing.
class RewardRoller {
public:
    RewardRoller(const RewardTables& tables, const IPlayerConditions& conditions, const IAnimalService& animals,
                 const IContextualPlayerService& player)
        : _tables(tables), _conditions(conditions), _animals(animals), _player(player) {}

    // Sorts entries into grants and revokes, rolling whatever has to be. Only the boxes' own lists are coalesced.
    Rewards GenerateRewards(const std::vector<Reward>& entries);
    std::vector<Reward> RollBoxContents(const std::string& rewardBoxId);

    // A negative roll is drawn afresh.
    std::optional<LootTableItem> ChooseRow(std::vector<LootTableItem> rows, int roll = -1) const;

    // Whether the player is within the item's levels, and has a use for it.
    bool IsOffered(const RewardBoxItemDefinition& item) const;

private:
    class Expansion;

    bool ShouldOmitReward(const std::string& rewardId, RewardType rewardType) const;
    std::vector<const RewardPoolItem*> DrawCandidates(const RewardPool& pool, const std::string& rewardId);

    const RewardTables& _tables;
    const IPlayerConditions& _conditions;
    const IAnimalService& _animals;
    const IContextualPlayerService& _player;
    std::optional<std::int64_t> _lastEmptyPoolWarningMs;
};

} // namespace vallowyn
