#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/merge/MergeObjectModel.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

struct RarityDefinition;

// What the sheets say of merge objects and how many of each the boards hold: all that a screen or a rule needs that
// reads the boards and never changes them. The merge service answers it.
class IMergeLookup {
public:
    virtual ~IMergeLookup() = default;

    // Counts.

    // Those on the boards, clones included, in the order of their arrival.
    virtual MergeObjectList GetMergeObjectModelsByDefinitionId(const std::string& definitionId) const = 0;
    // The same for every id that has been on a board since the last load. The lists are live, and may be empty.
    virtual const OrderedMap<std::string, MergeObjectList>& GetMergeObjectBalances() const = 0;
    // Counts neither clones nor what is stored or waits in the overflow.
    virtual int GetMergeObjectBalance(const std::string& definitionId) const = 0;
    // False for an amount below 1.
    virtual bool BalanceGreaterThanOrEqual(const std::string& definitionId, int amount) const = 0;
    virtual int GetTotalNewItemsNotificationQuantity() const = 0;

    // Definitions and their chains.

    // Both give null for an unknown id.
    virtual MergeObjectDefinitionPtr GetMergeObjectDefinition(const std::string& definitionId) const = 0;
    virtual std::shared_ptr<RarityDefinition> GetMergeObjectRarity(const std::string& definitionId) const = 0;
    // The whole chain that the id belongs to, lowest level first.
    virtual ServiceResponse<MergeObjectDefinitions> GetMergeObjectChain(const std::string& definitionId) const = 0;
    // Levels count from 1. Both give -1 for an unknown id.
    virtual int GetMergeObjectLevel(const std::string& definitionId) const = 0;
    virtual int GetMergeObjectChainMaxLevel(const std::string& definitionId) const = 0;
    virtual bool ContainWildCard(const std::vector<std::string>& definitionIds) const = 0;
    // The highest object that so many of the id could be merged into.
    virtual MergeObjectDefinitionPtr GetPossibleMergeObjectByQuantity(const std::string& definitionId,
                                                                      int quantity) const = 0;
    // What so many of the id merge into, highest level first. The id itself comes last, even with a count of 0.
    virtual OrderedMap<std::string, int> GetAutoMergeResult(const std::string& definitionId, int quantity) const = 0;
    // Of the given ids, the one of each chain that comes last in the sheet.
    virtual MergeObjectDefinitions
    GetHighestMergeObjectsInChains(const std::vector<std::string>& definitionIds) const = 0;
    // The most common first, unless reversed.
    virtual MergeObjectDefinitions SortByRarity(const std::vector<std::string>& definitionIds, bool reverse) const = 0;
    // Negative, zero or positive, by the place of the rewards' objects in the sheet.
    virtual int MergeItemRewardIndexComparison(const Reward& a, const Reward& b) const = 0;
    // The ids in a spawner's loot table.
    virtual std::vector<std::string> GetSpawnerRewardIds(const std::string& spawnerId) const = 0;
};

} // namespace vallowyn
