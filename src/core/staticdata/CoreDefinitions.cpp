/*
 * Lists, for each core definition and row type, the members that the reflection layer can reach
 * and the names they go by. Definitions call Base first, so that they also carry what their base
 * describes; GeneratorFormulaDefinition reaches Id and Index through FormulaDefinition in two
 * steps.
 */
#include "core/staticdata/CoreDefinitions.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void TagDefinition::Describe(Fields<TagDefinition>& fields) {
    fields.Base<StaticDataDefinition>();
    fields.Field("Name", &TagDefinition::Name);
    fields.Field("Description", &TagDefinition::Description);
    fields.Field("Icon", &TagDefinition::Icon);
    fields.Field("ColourHex", &TagDefinition::ColourHex).Alias("colour_hex");
    fields.Field("Displayable", &TagDefinition::Displayable);
}

// A row is no StaticDataDefinition, so there is no Base call here: Id is the row's own member.
void LocalizationItem::Describe(Fields<LocalizationItem>& fields) {
    fields.Field("Id", &LocalizationItem::Id);
    fields.Field("Content", &LocalizationItem::Content);
}

void ContentResolutionItem::Describe(Fields<ContentResolutionItem>& fields) {
    fields.Field("Id", &ContentResolutionItem::Id);
    fields.Field("Content", &ContentResolutionItem::Content);
}

void FormulaDefinition::Describe(Fields<FormulaDefinition>& fields) {
    fields.Base<StaticDataDefinition>();
    fields.Field("Formula", &FormulaDefinition::Formula);
}

void GeneratorFormulaDefinition::Describe(Fields<GeneratorFormulaDefinition>& fields) {
    fields.Base<FormulaDefinition>();
    fields.Field("GeneratorId", &GeneratorFormulaDefinition::GeneratorId).Alias("generator_id");
}

} // namespace vallowyn
