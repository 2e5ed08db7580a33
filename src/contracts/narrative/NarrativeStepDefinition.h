#pragma once

#include <optional>
#include <string>

#include "base/json/Json.h"
#include "contracts/narrative/NarrativeAction.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// One step of a chapter: the actions that it performs, and the report that ends it.
struct NarrativeStepDefinition : StaticDataDefinition {
    std::string StepId;
    bool Disabled = false;
    bool IsLastStep = false;
    std::string StoryMessageId; // "chain:message"
    std::string ExitCondition;  // a tag expression; empty for the very next report
    std::string MetadataRaw;    // a JSON object keyed by NarrativeAction, whose names need no quotes
    std::string GameEventRequirements;

    JsonObject Metadata;

    // Reads MetadataRaw into Metadata. Text that is no JSON object is logged, and gives no actions.
    void ResolveMetadata();

    // The action's value, which may be a JSON null; a null pointer when the step lacks the action.
    const JsonValue* TryGetAction(NarrativeAction action) const;
    // The action's value as text, whatever its kind.
    std::optional<std::string> GetActionText(NarrativeAction action) const;
    // For bool and std::string. A stored null gives false or the empty text, and any other kind throws JsonError.
    template <class T>
    T GetOrDefaultFromMetadata(NarrativeAction action, T defaultValue) const;

    std::string ToString() const;

    static void Describe(Fields<NarrativeStepDefinition>& fields);
};

template <>
bool NarrativeStepDefinition::GetOrDefaultFromMetadata(NarrativeAction action, bool defaultValue) const;
template <>
std::string NarrativeStepDefinition::GetOrDefaultFromMetadata(NarrativeAction action, std::string defaultValue) const;

} // namespace vallowyn
