#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/economy/RewardDefinitions.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

class StaticDataContext;

// What the id of a pool reward names.
struct RewardPool {
    std::shared_ptr<RewardPoolDefinition> Pool;
    std::shared_ptr<RarityWeightTableDefinition> Weights;
    int Budget = 0;

    // How many of an item the budget buys.
    int QuantityOf(const RewardPoolItem& item) const;
};

// The definitions of one game context that rewards are rolled from and described by.
struct RewardTables {
    DefinitionMap<RewardBoxDefinition> Boxes;
    DefinitionMap<RewardTypeDefinition> Types;
    DefinitionMap<LootTableDefinition> LootTables;
    DefinitionMap<RarityDefinition> Rarities;
    DefinitionMap<RarityWeightTableDefinition> RarityWeights;
    DefinitionMap<RewardPoolDefinition> Pools;

    // Links each box to its items and its theme. Throws when a box names an item that does not exist.
    static RewardTables Load(const StaticDataContext& staticData);

    // None for an unknown table.
    std::vector<LootTableItem> RowsOf(const std::string& lootTableId) const;

    // Reads "<pool>-<rarity weight table>-<budget>", and logs why when it cannot.
    std::optional<RewardPool> GetRewardPoolParts(const std::string& rewardId) const;
};

} // namespace vallowyn
