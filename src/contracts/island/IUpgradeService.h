#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/island/Boost.h"
#include "contracts/island/GeneratorModel.h"
#include "contracts/island/Upgrade.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

// Keeps the levelled improvements that the player has bought for plantables.
class IUpgradeService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, DefinitionNotFound, GUIDNotFound, NextChainNotFound, CannotAffordCost,
                         ApplicableUpgradeNotFound);

    // Both pay for the first level and answer the new guid.
    virtual ServiceResponse<std::string> CreateUpgrade(const std::string& upgradeDefinitionId) = 0;
    virtual ServiceResponse<std::string> CreateUpgradeByPlantableId(const std::string& plantableId) = 0;
    virtual ServiceResponse<bool> RemoveUpgrade(const std::string& upgradeGuid) = 0;
    virtual ServiceResponse<bool> LevelUpUpgrade(const std::string& upgradeGuid) = 0;

    virtual ServiceResponse<std::shared_ptr<UpgradeModel>> GetUpgrade(const std::string& upgradeGuid) const = 0;
    virtual bool HasNextLevel(const std::string& upgradeGuid) const = 0;
    // The boost and the added yields of an owned upgrade's present level.
    virtual std::optional<Boost> GetBoost(const std::string& upgradeGuid) const = 0;
    virtual ServiceResponse<std::vector<LootTableItem>> GetLootTableItems(const std::string& upgradeGuid) const = 0;
    // The owned upgrade's next level or, for an empty guid, the first level of the plantable's upgrade.
    virtual std::optional<UpgradeChainItem> GetNextAvailableUpgrade(const std::string& plantableId,
                                                                    const std::string& upgradeGuid) const = 0;

    virtual ServiceResponse<std::shared_ptr<UpgradeDefinition>>
    GetUpgradeDefinitionById(const std::string& upgradeDefinitionId) const = 0;
    // Whether an upgrade is defined for the plantable, owned or not.
    virtual bool HasUpgrade(const std::string& plantableId) const = 0;
    // The first such definition, or null.
    virtual std::shared_ptr<UpgradeDefinition> GetDefinitionByPlantableId(const std::string& plantableId) const = 0;
    // The first level that costs this merge object, with its upgrade.
    virtual std::optional<std::pair<std::shared_ptr<UpgradeDefinition>, UpgradeChainItem>>
    GetDefinitionByRequiredMergeObject(const std::string& mergeObjectId) const = 0;
    virtual std::optional<UpgradeChainItem> TryGetChainItemAt(const std::string& chainId, int index) const = 0;
    // What these generators would produce at a level of the plantable's upgrade.
    virtual ServiceResponse<std::vector<GeneratorOutput>>
    GetProductsByPlantableId(const std::string& plantableId, int chainIndex,
                             const std::vector<std::string>& generatorGuids) const = 0;
};

} // namespace vallowyn
