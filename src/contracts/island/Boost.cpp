/*
 * Ties the keys of a boost's static data to the members of BoostDefinition, on top of what
 * StaticDataDefinition describes; each key must match the data's spelling.
 */
#include "contracts/island/Boost.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void BoostDefinition::Describe(Fields<BoostDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &BoostDefinition::Name)
        .Field("group", &BoostDefinition::Group)
        .Field("type", &BoostDefinition::Type)
        .Field("generator_tag_expression", &BoostDefinition::GeneratorTagExpression)
        .Field("base_boost_value", &BoostDefinition::BaseBoostValue);
}

} // namespace vallowyn
