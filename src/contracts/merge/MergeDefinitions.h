#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/merge/MergeEnums.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

class StaticDataMappings;

// One kind of merge object: one link of a chain.
struct MergeObjectDefinition : StaticDataDefinition, ITaggable {
    MergeType Type = MergeType::Personal;
    MergeInteractionType InteractionType = MergeInteractionType::Normal;
    bool IsWildCard = false;  // merges with any object
    bool IsCloneable = false; // a merge into this may drop a timed clone
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Becomes; // the next id of its chain; empty at the top
    std::string Tags;
    std::string SpawnerId;
    RewardString MergeReward; // for merging it up to a new highest level
    RewardString SellReward;
    RewardString SplitCost;
    RewardString PurchaseCost; // empty when the store never offers it
    std::string RarityId;
    std::string AudioClip;

    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<MergeObjectDefinition>& fields);
};

using MergeObjectDefinitionPtr = std::shared_ptr<MergeObjectDefinition>;
using MergeObjectDefinitions = std::vector<MergeObjectDefinitionPtr>;

// One board. Its place in the sheet is its board index.
struct MergeGridDefinition : StaticDataDefinition {
    std::string Name;
    MergeType Type = MergeType::Personal;
    int Width = 0;
    int Height = 0;
    std::string Icon;
    std::string ArtAsset;

    int GetGridSize() const { return Width * Height; }

    static void Describe(Fields<MergeGridDefinition>& fields);
};

// A cell that starts locked: under an unmovable object, behind a condition, or both.
struct MergeGridCellItem : StaticDataItem {
    int X = 0;
    int Y = 0;
    std::string MergeObjectId;
    std::string PlayerCondition;

    static void Describe(Fields<MergeGridCellItem>& fields);
};

// How the board of the same id is laid out in a new game.
struct MergeGridCellDefinition : ItemizedStaticDataDefinition<MergeGridCellItem> {};

// The size of the storage, and the price of more slots.
struct MergeStorageDefinition : StaticDataDefinition {
    int SlotsPerRow = 0;
    int SlotsPerPurchase = 0;
    int InitiallyUnlockedSlots = 0;
    std::string CostFormula; // over SlotsUnlocked
    std::string ResourceId;

    static void Describe(Fields<MergeStorageDefinition>& fields);
};

// What a kind of spawner releases, and how often.
struct SpawnerDefinition : StaticDataDefinition, ITaggable {
    int MinCharge = 0;
    int MaxCharge = 0;          // included
    RewardString SpawnReward;   // one object for each entry; loot tables are rolled on each use
    RewardString DepleteReward; // left behind by the last use
    std::string Tags;

    std::vector<std::string> GetTags() const override;
    // The spawn reward read as one reward: none when it is empty or lists several, which the data may well do.
    std::optional<Reward> SingleSpawnReward() const;

    static void Describe(Fields<SpawnerDefinition>& fields);
};

// Adds the sheets of the merge board.
void RegisterMergeDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
