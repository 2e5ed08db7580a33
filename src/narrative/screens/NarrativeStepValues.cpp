/*
 * Reads the values of step actions and turns unfit ones into a StepValueError that names the
 * action and the offending value. StringOf and BooleanOf look a key up in the step and give
 * nullopt when it is missing; the other functions work on text that a caller has already read, so
 * for them there is no such case.
 */
#include "narrative/screens/NarrativeStepValues.h"

#include <algorithm>
#include <type_traits>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "contracts/narrative/NarrativeStepDefinition.h"

namespace vallowyn {

std::optional<std::string> StringOf(const NarrativeStepDefinition& step, NarrativeAction action) {
    const JsonValue* value = step.TryGetAction(action);
    if (!value) return std::nullopt;
    if (!value->IsString()) throw StepValueError(EnumName(action) + " takes a string, not " + value->Dump());
    return value->AsString();
}

std::optional<bool> BooleanOf(const NarrativeStepDefinition& step, NarrativeAction action) {
    const JsonValue* value = step.TryGetAction(action);
    if (!value) return std::nullopt;
    if (!value->IsBool()) throw StepValueError(EnumName(action) + " takes true or false, not " + value->Dump());
    return value->AsBool();
}

std::vector<std::string> PartsOf(const std::string& text, char separator, std::size_t atLeast, NarrativeAction action) {
    std::vector<std::string> parts = Split(text, separator);
    if (parts.size() < atLeast) throw StepValueError(EnumName(action) + " lacks a part in \"" + text + "\"");
    return parts;
}

template <class Number>
Number NumberIn(const std::string& text, NarrativeAction action) {
    std::optional<Number> number;
    if constexpr (std::is_same_v<Number, int>)
        number = ParseInt(text);
    else
        number = ParseFloat(text);
    if (!number) throw StepValueError(EnumName(action) + " takes a number, not \"" + text + "\"");
    return *number;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template int NumberIn<int>(const std::string& text, NarrativeAction action);
template float NumberIn<float>(const std::string& text, NarrativeAction action);

bool BooleanIn(const std::string& text, NarrativeAction action) {
    const std::optional<bool> value = ParseBool(text);
    if (!value) throw StepValueError(EnumName(action) + " takes true or false, not \"" + text + "\"");
    return *value;
}

const std::string& PackKeyIn(const std::string& key, NarrativeAction action) {
    // Backslashes are refused outright because the check of the parts splits at '/' only:
    // "..\Dawn" would pass as one harmless-looking part, while "../Dawn" is caught by its first.
    const bool isPlain = !key.empty() && key.front() != '/' && key.find('\\') == std::string::npos &&
                         std::ranges::none_of(Split(key, '/'), [](const std::string& part) {
                             return part.empty() || part == "." || part == "..";
                         });
    if (!isPlain) throw StepValueError(EnumName(action) + " takes a key of the pack, not \"" + key + "\"");
    // Returns the caller's own string, so the result lives only as long as the key passed in.
    return key;
}

} // namespace vallowyn
