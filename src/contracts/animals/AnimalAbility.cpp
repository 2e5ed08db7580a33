/*
 * Ties the columns of the ability sheets to the members that hold them, and builds an ability's
 * tags from its tag expression.
 */
#include "contracts/animals/AnimalAbility.h"

#include "base/reflect/Fields.h"
#include "contracts/DefinitionTags.h"

namespace vallowyn {

std::vector<std::string> AnimalAbilityDefinition::GetTags() const {
    // The expression is cut at the "and" operator instead of the default comma, so each of its
    // operands becomes a tag of the ability, ahead of the kind and the id.
    return DefinitionTags(TagExpression, {"AnimalAbility", Id}, DataHelper::AndOperator);
}

void AnimalAbilityDefinition::Describe(Fields<AnimalAbilityDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("description", &AnimalAbilityDefinition::Description)
        .Field("target_id", &AnimalAbilityDefinition::TargetId)
        .Field("ability_type", &AnimalAbilityDefinition::AbilityType)
        .Field("day_night_presence", &AnimalAbilityDefinition::DayNightPresence)
        .Field("tag_expression", &AnimalAbilityDefinition::TagExpression)
        .Field("effect_name", &AnimalAbilityDefinition::EffectName)
        .Field("effect_icon", &AnimalAbilityDefinition::EffectIcon)
        .Field("effect_value_format", &AnimalAbilityDefinition::EffectValueFormat)
        .Field("tile_type_icon", &AnimalAbilityDefinition::TileTypeIcon)
        .Field("tile_details_id", &AnimalAbilityDefinition::TileDetailsId);
}

// The names are those of the data, not of the members: `locked` fills IsLocked. Renaming a member
// is free, but changing a string loses the column.
void AnimalAbilityModifierItem::Describe(Fields<AnimalAbilityModifierItem>& fields) {
    fields.Field("level", &AnimalAbilityModifierItem::Level)
        .Field("locked", &AnimalAbilityModifierItem::IsLocked)
        .Field("animal_ability_id", &AnimalAbilityModifierItem::AnimalAbilityId)
        .Field("efficiency_formula", &AnimalAbilityModifierItem::EfficiencyFormula);
}

} // namespace vallowyn
