/*
 * Declares the spawner service, whose records are shared models looked up by guid. Its lookups
 * return null for an unknown guid or definition id, and its calculations treat such a spawner as
 * having no charges.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/merge/ISpawnerService.h"

namespace vallowyn {

class IIDProvider;
class IRandomGenerator;
class IRewardService;

// Keeps one record of charges for each spawner object, and rolls what a charge yields.
class SpawnerService final : public Scope, public ISpawnerService {
public:
    SpawnerService(IIDProvider& ids, IRandomGenerator& random, IRewardService& rewards);

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "spawners"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    // Nothing is left to do here, because LoadUserData already ties each record to its definition.
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

    std::string CreateSpawner(const std::string& id) override;
    void RemoveSpawner(const std::string& guid) override;
    std::shared_ptr<SpawnerModel> GetSpawnerByGuid(const std::string& guid) const override;
    std::shared_ptr<SpawnerDefinition> GetSpawnerDefinitionByID(const std::string& id) const override;
    // Takes a number of charges and stores it as given, without a check against the maximum.
    void SetAmountUsed(const std::string& guid, int amount) override;
    // Takes a share of the maximum, so 1.0f means all charges where the int 1 means one. A double
    // argument is ambiguous between the two overloads and does not compile.
    void SetAmountUsed(const std::string& guid, float usage) override;
    float GetAverageUsage(const std::string& guid1, const std::string& guid2) const override;
    SpawnerInteractionResult UseSpawner(const std::string& guid) override;
    bool CanInteract(const std::string& guid) const override;
    int GetRemainingAmount(const std::string& guid) const override;
    OrderedMap<std::string, LootTableItem>
    GetPossibleLootTableItemsBySpawner(const std::string& spawnerId) const override;

private:
    using Spawners = OrderedMap<std::string, std::shared_ptr<SpawnerModel>>;

    std::vector<Reward> Roll(const RewardString& spawnReward);

    IIDProvider& _ids;
    IRandomGenerator& _random;
    IRewardService& _rewards;

    // Keyed by definition id. Each model also holds its own pointer to its definition.
    DefinitionMap<SpawnerDefinition> _definitions;
    // Keyed by guid; this map is exactly what is written to the save.
    Spawners _spawners;
};

} // namespace vallowyn
