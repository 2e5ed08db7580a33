/*
 * Owns the player's upgrades as shared models in an ordered map and answers questions about them
 * alongside two maps of static definitions, one for upgrades and one for chains. An upgrade is
 * addressed in three ways: by the guid of an owned one, by the id of its definition, or by the
 * plantable it belongs to. Calls that can be refused return a ServiceResponse, while plain lookups
 * return an optional, a pointer or a bool.
 */
#pragma once

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "contracts/island/IUpgradeService.h"

namespace vallowyn {

// Declarations are enough here because the class holds these four only by reference; code that
// calls them needs their full headers.
class IBoostService;
class IGeneratorService;
class IIDProvider;
class IRewardService;

// Keeps the upgrades that the player owns. Whoever offers one checks first that its cost can be paid.
class UpgradeService final : public Scope, public IUpgradeService {
public:
    UpgradeService(IIDProvider& ids, IGeneratorService& generators, IRewardService& rewards, IBoostService& boosts);

    void LoadStaticData(const StaticDataContext& staticData) override;
    // A constant, so every instance uses the same key; data stored under it would not be found
    // under another.
    std::string GetPersistenceKey() const override { return "upgrades"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    // Nothing is left to do after loading, so the task returned is already complete.
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

    ServiceResponse<std::string> CreateUpgrade(const std::string& upgradeDefinitionId) override;
    ServiceResponse<std::string> CreateUpgradeByPlantableId(const std::string& plantableId) override;
    ServiceResponse<bool> RemoveUpgrade(const std::string& upgradeGuid) override;
    ServiceResponse<bool> LevelUpUpgrade(const std::string& upgradeGuid) override;

    ServiceResponse<std::shared_ptr<UpgradeModel>> GetUpgrade(const std::string& upgradeGuid) const override;
    bool HasNextLevel(const std::string& upgradeGuid) const override;
    std::optional<Boost> GetBoost(const std::string& upgradeGuid) const override;
    ServiceResponse<std::vector<LootTableItem>> GetLootTableItems(const std::string& upgradeGuid) const override;
    std::optional<UpgradeChainItem> GetNextAvailableUpgrade(const std::string& plantableId,
                                                            const std::string& upgradeGuid) const override;

    ServiceResponse<std::shared_ptr<UpgradeDefinition>>
    GetUpgradeDefinitionById(const std::string& upgradeDefinitionId) const override;
    bool HasUpgrade(const std::string& plantableId) const override;
    std::shared_ptr<UpgradeDefinition> GetDefinitionByPlantableId(const std::string& plantableId) const override;
    std::optional<std::pair<std::shared_ptr<UpgradeDefinition>, UpgradeChainItem>>
    GetDefinitionByRequiredMergeObject(const std::string& mergeObjectId) const override;
    std::optional<UpgradeChainItem> TryGetChainItemAt(const std::string& chainId, int index) const override;
    ServiceResponse<std::vector<GeneratorOutput>>
    GetProductsByPlantableId(const std::string& plantableId, int chainIndex,
                             const std::vector<std::string>& generatorGuids) const override;

private:
    // Both give nothing for an upgrade that is not owned, or no longer defined.
    std::optional<UpgradeChainItem> CurrentLevelOf(const std::string& upgradeGuid) const;
    // One level above CurrentLevelOf, with the same empty result for the caller to check before
    // reading it.
    std::optional<UpgradeChainItem> NextLevelOf(const std::string& upgradeGuid) const;

    // Borrowed references, so all four services must outlive this one.
    IIDProvider& _ids;
    IGeneratorService& _generators;
    IRewardService& _rewards;
    IBoostService& _boosts;

    DefinitionMap<UpgradeDefinition> _definitions;
    DefinitionMap<UpgradeChainDefinition> _chains;
    // The models are shared, so a caller that still holds one keeps it alive after its entry has
    // left the map.
    OrderedMap<std::string, std::shared_ptr<UpgradeModel>> _upgrades;
};

} // namespace vallowyn
