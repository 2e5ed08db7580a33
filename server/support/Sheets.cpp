/*
 * Finds and parses the content pack's sheets and looks up rows and columns in them. A missing or
 * unreadable sheet, row or column comes back as null, so lookups can be chained without a check at
 * each step.
 */
#include "server/support/Sheets.h"

#include <cctype>
#include <string>

namespace vallowyn::server {
namespace {

// `Column` returns a reference, so its null must outlive the call.
const Json NoColumn;

std::string Folded(std::string_view name) {
    std::string letters;
    for (const unsigned char letter : name)
        if (letter != '_') letters += static_cast<char>(std::tolower(letter));
    return letters;
}

} // namespace

Json ParseSheet(const ContentPack::Sheet* sheet) {
    // With exceptions turned off, bad text parses to a discarded value, which the next line turns
    // into null.
    Json parsed = sheet ? Json::parse(sheet->Text, nullptr, false) : Json();
    return parsed.is_discarded() ? Json() : parsed;
}

Json HomeSheet(const World& world, std::string_view type) {
    const ContentPack& pack = *world.Setup.Content;
    const ContentPack::Sheet* sheet = pack.Find("Shared", type);
    // Once a sheet is found the condition fails for the remaining contexts, so the first default
    // context that has it wins.
    for (const ContentPack::Context& context : pack.Contexts())
        if (!sheet && context.IsDefault) sheet = pack.Find(context.Id, type);
    return ParseSheet(sheet);
}

std::int64_t EventTimesFrom(World& world) {
    return world.Setup.Content->RelativeEventTimes ? world.Recall(SeasonStart).value_or(0) : 0;
}

Json FindRow(const Json& sheet, const Json& id) {
    if (sheet.is_array())
        for (const Json& row : sheet)
            if (Column(row, "Id") == id) return row;
    return {};
}

const Json& Column(const Json& row, std::string_view key) {
    if (!row.is_object()) return NoColumn;
    // "EndsAt" and "ends_at" both fold to "endsat".
    const std::string wanted = Folded(key);
    for (auto member = row.begin(); member != row.end(); ++member)
        if (Folded(member.key()) == wanted) return *member;
    return NoColumn;
}

} // namespace vallowyn::server
