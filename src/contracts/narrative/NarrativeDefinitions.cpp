/*
 * Ties the narrative sheets to their definition types and prepares the steps once their rows are
 * read. Chapters and voices are registered as id-mapped sheets, while step chains, story chains
 * and dialog pools are id-tabbed. A chapter and its step chain are separate definitions that share
 * an id.
 */
#include "contracts/narrative/NarrativeDefinitions.h"

#include <utility>

#include "base/reflect/Fields.h"
#include "contracts/DefinitionTags.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

std::vector<std::string> NarrativeChapterDefinition::GetTags() const {
    // The kind, id and name are passed along with the sheet's own tags, so a chapter can be
    // addressed by any of them.
    return DefinitionTags(Tags, {"NarrativeChapter", Id, Name});
}

void NarrativeChapterDefinition::Describe(Fields<NarrativeChapterDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &NarrativeChapterDefinition::Name)
        .Field("prerequisite_narrative", &NarrativeChapterDefinition::PrerequisiteNarrative)
        .Field("player_condition", &NarrativeChapterDefinition::PlayerCondition)
        .Field("tag_expression", &NarrativeChapterDefinition::TagExpression)
        .Field("permission_rewards", &NarrativeChapterDefinition::PermissionRewards)
        .Field("enabled", &NarrativeChapterDefinition::Enabled)
        .Field("tags", &NarrativeChapterDefinition::Tags);
}

void NarrativeStepChainDefinition::SetItems(ItemList items) {
    // The loop below runs over the member, since the parameter is moved from here. No entry may be
    // null.
    Items = std::move(items);
    for (int index = 0; const auto& step : Items) {
        // Index is the position in the chain, counted from 0, so three steps get 0, 1 and 2 in
        // list order.
        step->Index = index++;
        step->ResolveMetadata();
    }
}

void RegisterNarrativeDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdMapped<NarrativeChapterDefinition>();
    sheets.AddIdTabbed<NarrativeStepChainDefinition>();
    sheets.AddIdTabbed<StoryChainDefinition>();
    sheets.AddIdMapped<DialogVoiceDefinition>();
    sheets.AddIdTabbed<DialogPoolDefinition>();
}

} // namespace vallowyn
