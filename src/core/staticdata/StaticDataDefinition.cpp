/*
 * Describes the two members that definitions share; derived types pull them in through Base.
 */
#include "core/staticdata/StaticDataDefinition.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void StaticDataDefinition::Describe(Fields<StaticDataDefinition>& fields) {
    fields.Field("Id", &StaticDataDefinition::Id).Key("id");
    fields.Field("Index", &StaticDataDefinition::Index).Key("index");
}

} // namespace vallowyn
