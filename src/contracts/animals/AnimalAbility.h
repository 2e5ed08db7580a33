#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// What an ability does for plantables. No rule reads MergeWeight or OfflineAccumulation.
VALLOWYN_ENUM(AbilityType, MergeWeight, Boost, MergeObjectCap, OfflineAccumulation, CriticalChance,
              UnlockSecondaryGenerator);

// One way in which a collected animal improves the island.
struct AnimalAbilityDefinition : StaticDataDefinition, ITaggable {
    std::string Description;
    std::string TargetId; // for a Boost, the id of the boost
    vallowyn::AbilityType AbilityType = vallowyn::AbilityType::MergeWeight;
    DayNightCyclePresence DayNightPresence = DayNightCyclePresence::Day;
    std::string TagExpression; // the plantables that it works on
    std::string EffectName;
    std::string EffectIcon;
    std::string EffectValueFormat;
    std::string TileTypeIcon;
    std::string TileDetailsId;

    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<AnimalAbilityDefinition>& fields);
};

// How strong one ability is from an animal level on, or that it is locked.
struct AnimalAbilityModifierItem : StaticDataItem {
    int Level = 0;
    bool IsLocked = false;
    std::string AnimalAbilityId;
    std::string EfficiencyFormula; // over NumberOfRealTree

    static void Describe(Fields<AnimalAbilityModifierItem>& fields);
};

// An animal's ability ladder, on which a later row for an ability overrides an earlier one.
struct AnimalAbilityModifierDefinition : ItemizedStaticDataDefinition<AnimalAbilityModifierItem> {};

// An unlocked ability at its present strength.
struct AnimalAbility {
    std::shared_ptr<AnimalAbilityDefinition> Definition;
    float Effectiveness = 0;

    const std::string& Description() const { return Definition->Description; }
    AbilityType Type() const { return Definition->AbilityType; }
};

} // namespace vallowyn
