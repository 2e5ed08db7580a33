#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/merge/SpawnerModel.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// What one use of a spawner has yielded.
struct SpawnerInteractionResult {
    // With loot tables already rolled.
    std::vector<Reward> RewardsFromInteraction;
    int RemainingAmountToUse = 0;
    // Set on every use, and due once no charge remains.
    RewardString DepleteReward;
    bool IsInteracted = false;
};

// Keeps the charges of spawner objects. An empty or unknown id or guid gives null, 0, false or nothing.
class ISpawnerService : public IPersistableService {
public:
    // Answers the new spawner's guid, which is empty when the id names no definition.
    virtual std::string CreateSpawner(const std::string& id) = 0;
    virtual void RemoveSpawner(const std::string& guid) = 0;
    virtual std::shared_ptr<SpawnerModel> GetSpawnerByGuid(const std::string& guid) const = 0;
    virtual std::shared_ptr<SpawnerDefinition> GetSpawnerDefinitionByID(const std::string& id) const = 0;

    virtual void SetAmountUsed(const std::string& guid, int amount) = 0;
    // Marks a share of the charges as used, rounded up.
    virtual void SetAmountUsed(const std::string& guid, float usage) = 0;
    // The used share of both spawners' charges taken together.
    virtual float GetAverageUsage(const std::string& guid1, const std::string& guid2) const = 0;

    // Spends one charge.
    virtual SpawnerInteractionResult UseSpawner(const std::string& guid) = 0;
    virtual bool CanInteract(const std::string& guid) const = 0;
    virtual int GetRemainingAmount(const std::string& guid) const = 0;

    // Everything that a kind of spawner can release or leave behind, by reward id.
    virtual OrderedMap<std::string, LootTableItem>
    GetPossibleLootTableItemsBySpawner(const std::string& spawnerId) const = 0;
};

} // namespace vallowyn
