#pragma once

#include <string>

#include "base/reactive/ObservableList.h"
#include "contracts/progression/Feature.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// A permission: its id is what the player holds.
struct FeatureDefinition : StaticDataDefinition {
    bool InitiallyAvailable = false; // held after every load
    vallowyn::Feature Feature = vallowyn::Feature::Merge;
    bool Enabled = false; // false switches the feature off for everybody

    static void Describe(Fields<FeatureDefinition>& fields);
};

// Permissions that are granted together.
struct PermissionGroupDefinition : StaticDataDefinition {
    std::string Features; // their ids, separated by commas

    static void Describe(Fields<PermissionGroupDefinition>& fields);
};

// A sheet's row that names one feature. Designers keep such lists; the game itself reads none.
struct StaticDataFeatureSheetDefinition : StaticDataDefinition {
    std::string Feature;

    static void Describe(Fields<StaticDataFeatureSheetDefinition>& fields);
};

// The ids of the permissions that the player holds, in the order of granting. Each load makes a new model.
struct PermissionModel {
    ObservableList<std::string> Permissions;

    static void Describe(Fields<PermissionModel>& fields);
};

} // namespace vallowyn
