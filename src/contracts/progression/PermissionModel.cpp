/*
 * Ties the permission definitions and the player's list of held permission ids to the names they
 * are stored under; the definitions first take in the fields of StaticDataDefinition through Base,
 * while PermissionModel stands alone.
 */
#include "contracts/progression/PermissionModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void FeatureDefinition::Describe(Fields<FeatureDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("initially_available", &FeatureDefinition::InitiallyAvailable)
        .Field("feature", &FeatureDefinition::Feature)
        .Field("enabled", &FeatureDefinition::Enabled);
}

// Features is bound as one plain string, so splitting it at the commas falls to whoever reads the
// group.
void PermissionGroupDefinition::Describe(Fields<PermissionGroupDefinition>& fields) {
    fields.Base<StaticDataDefinition>().Field("features", &PermissionGroupDefinition::Features);
}

void StaticDataFeatureSheetDefinition::Describe(Fields<StaticDataFeatureSheetDefinition>& fields) {
    fields.Base<StaticDataDefinition>().Field("feature", &StaticDataFeatureSheetDefinition::Feature);
}

void PermissionModel::Describe(Fields<PermissionModel>& fields) {
    fields.Field("permissions", &PermissionModel::Permissions);
}

} // namespace vallowyn
