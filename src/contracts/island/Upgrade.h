#pragma once

#include <memory>
#include <string>

#include "base/reactive/Property.h"
#include "contracts/backend/PersistableModel.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// An improvement that can be bought for a plantable's generators.
struct UpgradeDefinition : StaticDataDefinition {
    std::string UpgradeChain; // the id of its levels
    std::string PlantableId;
    std::string Description;
    std::string BoostId;
    std::string GeneratorId;
    std::string Icon;

    static void Describe(Fields<UpgradeDefinition>& fields);
};

// One level of an upgrade.
struct UpgradeChainItem : StaticDataItem {
    std::string Name;
    RewardString Cost;
    float BoostValue = 0;
    RewardString GeneratorRewardModifier; // the yields that the level adds

    static void Describe(Fields<UpgradeChainItem>& fields);
};

// The levels of an upgrade, from level 0.
struct UpgradeChainDefinition : ItemizedStaticDataDefinition<UpgradeChainItem> {};

// An upgrade that the player owns.
struct UpgradeModel : PersistableModel {
    std::string DefinitionId;
    ModelProperty<int> CurrentProgress; // the index of its level in the chain

    std::shared_ptr<UpgradeDefinition> Definition;

    static void Describe(Fields<UpgradeModel>& fields);
};

} // namespace vallowyn
