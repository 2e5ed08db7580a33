#pragma once

#include <string>
#include <vector>

#include "contracts/narrative/NarrativeStepDefinition.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

class StaticDataMappings;

// One tutorial sequence or beat of the story, and what launches it.
struct NarrativeChapterDefinition : StaticDataDefinition, ITaggable {
    std::string Name;
    std::string PrerequisiteNarrative; // chapter ids; the first that is known must be complete
    std::string PlayerCondition;
    std::string TagExpression;      // the report that launches it; empty for any
    RewardString PermissionRewards; // granted on every load once it is complete
    bool Enabled = false;
    std::string Tags;

    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<NarrativeChapterDefinition>& fields);
};

// The steps of the chapter with the same id.
struct NarrativeStepChainDefinition : ItemizedStaticDataDefinition<NarrativeStepDefinition> {
    // Numbers the steps and reads their metadata.
    void SetItems(ItemList items) override;
};

// Adds the sheets of chapters, steps and dialog.
void RegisterNarrativeDefinitions(StaticDataMappings& sheets);

} // namespace vallowyn
