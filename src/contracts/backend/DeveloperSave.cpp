/*
 * Parses the text once, then takes one of two routes to a UserDataResponse: FromJsonValue if there
 * is a "data" object, FromSectionTexts otherwise. Both meet at the check for the required group. A
 * refusal leaves Save empty and fills Problem.
 */
#include "contracts/backend/DeveloperSave.h"

#include <fmt/format.h>

#include "base/json/Serialization.h"

namespace vallowyn {
namespace {

DeveloperSave Refused(std::string problem) {
    return {.Save = std::nullopt, .Problem = std::move(problem)};
}

// The export names each section "group/key"; the group itself may not hold a slash, the key may.
std::optional<UserDataResponse> FromSectionTexts(const JsonObject& sections) {
    UserDataResponse save;
    for (const auto& [name, text] : sections) {
        const std::size_t slash = name.find('/');
        // One bad entry refuses the whole text: "merge", "/merge" and "Core/" all fail here, while
        // "Core/merge/x" gives group "Core" and key "merge/x".
        if (slash == std::string::npos || slash == 0 || slash + 1 == name.size() || !text.IsString()) return {};
        const std::string groupName = name.substr(0, slash);
        JsonValue* group = save.Data.Find(groupName);
        // The group is created at its first section, so that later ones join it instead of
        // replacing it.
        if (!group) group = &save.Data.Set(groupName, JsonObject());
        group->Set(name.substr(slash + 1), text);
    }
    return save;
}

} // namespace

DeveloperSave DeveloperSave::Read(std::string_view text, std::string_view requiredGroup) {
    const std::optional<JsonValue> json = JsonValue::TryParse(text);
    if (!json || !json->IsObject()) return Refused("The player data is no JSON object.");

    std::optional<UserDataResponse> save;
    // A "data" that is no object falls through to FromSectionTexts, which refuses it for having no
    // slash.
    if (const JsonValue* data = json->Find("data"); data && data->IsObject()) {
        try {
            save = FromJsonValue<UserDataResponse>(*json);
        } catch (const JsonError& failure) {
            return Refused(fmt::format("The player data is no save: {}", failure.what()));
        }
    } else {
        save = FromSectionTexts(json->AsObject());
        if (!save) return Refused("The player data is neither an exported save nor a downloaded one.");
    }

    // An empty object passes as an export without sections, and is refused only here.
    const JsonValue* group = save->Data.Find(requiredGroup);
    if (!group || !group->IsObject() || group->AsObject().empty())
        return Refused(
            fmt::format("The player data has no sections of {}, so it would start that player over.", requiredGroup));
    return {.Save = std::move(save), .Problem = {}};
}

} // namespace vallowyn
