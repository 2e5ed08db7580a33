/*
 * Turns a step's raw metadata text into an object keyed by action name, and answers typed look-ups
 * on it. ResolveMetadata has to run once MetadataRaw is filled and before any look-up, since until
 * then each action counts as missing. The look-ups all go through TryGetAction, which keeps a
 * missing action apart from a stored null.
 */
#include "contracts/narrative/NarrativeStepDefinition.h"

#include "base/reflect/Fields.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger NarrativeStepDefinitionLog("NarrativeStepDefinition");

} // namespace

void NarrativeStepDefinition::ResolveMetadata() {
    // Cleared first, so that empty or unreadable text leaves no actions from an earlier call.
    Metadata.clear();
    if (MetadataRaw.empty()) return;
    try {
        Metadata = JsonValue::Parse(MetadataRaw, JsonSyntax::UnquotedNames).AsObject();
    } catch (const JsonError& failure) {
        NarrativeStepDefinitionLog.Error("Exception in {} - Error parsing metadata: {} \n\n {}", StepId, MetadataRaw,
                                         failure.what());
    }
}

const JsonValue* NarrativeStepDefinition::TryGetAction(NarrativeAction action) const {
    // The enumerator's name is the key, so renaming one cuts it off from the static data that uses
    // it.
    return Metadata.Find(EnumName(action));
}

std::optional<std::string> NarrativeStepDefinition::GetActionText(NarrativeAction action) const {
    const JsonValue* value = TryGetAction(action);
    return value ? std::optional(value->ToString()) : std::nullopt;
}

template <>
bool NarrativeStepDefinition::GetOrDefaultFromMetadata(NarrativeAction action, bool defaultValue) const {
    const JsonValue* value = TryGetAction(action);
    if (!value) return defaultValue;
    // The default serves only a missing action: with a default of true, a stored null still gives
    // false.
    return !value->IsNull() && value->AsBool();
}

template <>
std::string NarrativeStepDefinition::GetOrDefaultFromMetadata(NarrativeAction action, std::string defaultValue) const {
    const JsonValue* value = TryGetAction(action);
    if (!value) return defaultValue;
    return value->IsNull() ? std::string() : value->AsString();
}

std::string NarrativeStepDefinition::ToString() const {
    // Prints the parsed metadata, so text that failed to parse shows up as an empty object.
    return fmt::format("Id: {}, IsLastStep: {}, Metadata: {}", Id, IsLastStep, JsonValue(Metadata).Dump());
}

void NarrativeStepDefinition::Describe(Fields<NarrativeStepDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("step_id", &NarrativeStepDefinition::StepId)
        .Field("disabled", &NarrativeStepDefinition::Disabled)
        .Field("is_last_step", &NarrativeStepDefinition::IsLastStep)
        .Field("story_message_id", &NarrativeStepDefinition::StoryMessageId)
        .Field("exit_condition", &NarrativeStepDefinition::ExitCondition)
        .Field("metadata_raw", &NarrativeStepDefinition::MetadataRaw)
        .Field("game_event_requirements", &NarrativeStepDefinition::GameEventRequirements);
}

} // namespace vallowyn
