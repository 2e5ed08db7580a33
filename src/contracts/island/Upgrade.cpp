/*
 * Ties the data keys of upgrades and their levels, and the saved keys of an owned upgrade, to the
 * members.
 */
#include "contracts/island/Upgrade.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void UpgradeDefinition::Describe(Fields<UpgradeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("upgrade_chain", &UpgradeDefinition::UpgradeChain)
        .Field("plantable_id", &UpgradeDefinition::PlantableId)
        .Field("description", &UpgradeDefinition::Description)
        .Field("boost_id", &UpgradeDefinition::BoostId)
        .Field("generator_id", &UpgradeDefinition::GeneratorId)
        .Field("icon", &UpgradeDefinition::Icon);
}

void UpgradeChainItem::Describe(Fields<UpgradeChainItem>& fields) {
    fields.Field("name", &UpgradeChainItem::Name)
        .Field("cost", &UpgradeChainItem::Cost)
        .Field("boost_value", &UpgradeChainItem::BoostValue)
        .Field("generator_reward_modifier", &UpgradeChainItem::GeneratorRewardModifier);
}

// Progress is saved as an index, so 2 means the third level. A level inserted before it in the
// chain would move the owner to a different one.
void UpgradeModel::Describe(Fields<UpgradeModel>& fields) {
    fields.Base<PersistableModel>()
        .Field("DefinitionId", &UpgradeModel::DefinitionId)
        .Field("currentProgress", &UpgradeModel::CurrentProgress);
}

} // namespace vallowyn
