#include <set>

#include <fmt/format.h>

#include "base/json/Json.h"
#include "base/text/Strings.h"
#include "drive/MonkeyPlay.h"

namespace vallowyn::drive {
namespace {

// The progress of one save: what only play can bring, so that loading must not take any of it away.
struct Progress {
    std::map<std::string, std::pair<long long, long long>> Levels; // a context's level and XP
    std::map<std::string, long long> Balances;                     // "<context>/<currency>"
    std::set<std::string> Pieces; // "<context>/<guid> <definition>", board and inventory
};

std::string KeyOf(const std::string& section) {
    const std::size_t slash = section.find('/');
    return slash == std::string::npos ? section : section.substr(slash + 1);
}

std::string ContextOf(const std::string& section) {
    return section.substr(0, section.find('/'));
}

long long Number(const JsonValue* value) {
    return value && value->IsNumber() ? static_cast<long long>(value->AsDouble()) : 0;
}

// Every piece anywhere in the section: on a grid, in the storage or waiting in an overflow stack. A clone on offer
// runs out on its own, so it is no one's progress.
void CollectPieces(const JsonValue& value, const std::string& context, std::set<std::string>& pieces) {
    if (value.IsArray()) {
        for (const JsonValue& element : value.AsArray()) CollectPieces(element, context, pieces);
        return;
    }
    if (!value.IsObject()) return;
    const JsonValue* guid = value.Find("Guid");
    const JsonValue* definition = value.Find("DefinitionId");
    const JsonValue* clone = value.Find("isClone");
    if (guid && guid->IsString() && definition && definition->IsString() &&
        !(clone && clone->IsBool() && clone->AsBool()))
        pieces.insert(fmt::format("{}/{} {}", context, guid->AsString(), definition->AsString()));
    for (const auto& [name, member] : value.AsObject()) CollectPieces(member, context, pieces);
}

Progress Read(const SaveSections& sections) {
    Progress progress;
    for (const auto& [section, text] : sections) {
        const std::optional<JsonValue> document = JsonValue::TryParse(text);
        if (!document) continue;
        const std::string key = KeyOf(section);
        const std::string context = ContextOf(section);
        if (key == "contextualPlayer" && document->IsObject()) {
            progress.Levels[context] = {Number(document->Find("level")), Number(document->Find("xp"))};
        } else if (key == "resources" && document->IsArray()) {
            for (const JsonValue& resource : document->AsArray()) {
                const JsonValue* id = resource.IsObject() ? resource.Find("Id") : nullptr;
                if (id && id->IsString())
                    progress.Balances[context + "/" + id->AsString()] = Number(resource.Find("balance"));
            }
        } else if (key == "merge") {
            CollectPieces(*document, context, progress.Pieces);
        }
    }
    return progress;
}

} // namespace

std::map<std::string, std::string> ProgressIn(const SaveSections& sections) {
    const Progress progress = Read(sections);
    std::map<std::string, std::string> shown;
    for (const auto& [context, level] : progress.Levels)
        shown[context + "/level"] = fmt::format("{} with {} XP", level.first, level.second);
    for (const auto& [currency, balance] : progress.Balances) shown[currency] = std::to_string(balance);
    shown["pieces"] = std::to_string(progress.Pieces.size());
    return shown;
}

// A load may add, as offline production and refills do, but never take away: no lower level or XP, no smaller balance,
// no piece gone.
std::optional<std::string> CompareProgress(const SaveSections& acknowledged, const SaveSections& loaded) {
    const Progress before = Read(acknowledged);
    const Progress after = Read(loaded);
    std::vector<std::string> lost;
    for (const auto& [context, level] : before.Levels) {
        const auto found = after.Levels.find(context);
        if (found == after.Levels.end() || found->second < level)
            lost.push_back(
                fmt::format("{} was at level {} with {} XP, and loads at {}", context, level.first, level.second,
                            found == after.Levels.end()
                                ? std::string("none")
                                : fmt::format("level {} with {} XP", found->second.first, found->second.second)));
    }
    for (const auto& [currency, balance] : before.Balances) {
        const auto found = after.Balances.find(currency);
        const long long now = found == after.Balances.end() ? 0 : found->second;
        if (now < balance) lost.push_back(fmt::format("{} was {}, and loads as {}", currency, balance, now));
    }
    std::vector<std::string> gone;
    for (const std::string& piece : before.Pieces)
        if (!after.Pieces.contains(piece)) gone.push_back(piece);
    if (!gone.empty()) lost.push_back(fmt::format("{} pieces are gone: {}", gone.size(), Join(gone, ", ")));
    if (lost.empty()) return std::nullopt;
    return Join(lost, "; ");
}

} // namespace vallowyn::drive
