/*
 * Loads the contexts listed in contexts.json together with their sheets and notes faults as text,
 * so that one bad sheet does not hide the next. The constructor hands each playable entry to Load,
 * which picks the file for every sheet, parses it, compares its members with the row type and adds
 * the typed sheet to the context. The member check runs on the raw JSON, before the sheet is
 * turned into typed rows.
 */
#include "contracts/ContentPack.h"

#include <regex>

#include "base/io/Files.h"
#include "base/json/Serialization.h"
#include "base/reflect/FieldTable.h"
#include "contracts/GameSheets.h"

namespace vallowyn {
namespace {

// Names every member that the row's type does not read: the game would skip it without a word.
void ContentPackUnknownMembers(const TypeInfo& type, const JsonValue& json, const std::string& place,
                               std::vector<std::string>& found) {
    // The type and the JSON are walked side by side, and place grows along the way, to something
    // like "[3].Costs[0].Amount". JSON whose shape does not match the type is passed over without
    // a note.
    switch (type.Kind) {
    case TypeKind::Nullable:
    case TypeKind::Observable:
        // A wrapper has no level of its own in the JSON, so the same value and place go on to the
        // type inside.
        if (type.Element) ContentPackUnknownMembers(*type.Element, json, place, found);
        return;
    case TypeKind::List:
        if (!json.IsArray()) return;
        for (std::size_t i = 0; i < json.AsArray().size(); ++i)
            ContentPackUnknownMembers(*type.Element, json.AsArray()[i], place + "[" + std::to_string(i) + "]", found);
        return;
    case TypeKind::Map:
        if (!json.IsObject()) return;
        // The keys of a map are data and cannot be unknown, so only the values are checked.
        for (const auto& [key, value] : json.AsObject())
            ContentPackUnknownMembers(*type.Element, value, place + "." + key, found);
        return;
    case TypeKind::Record:
        // A record without a field table gives nothing to compare the keys with.
        if (!json.IsObject() || !type.Table) return;
        for (const auto& [key, value] : json.AsObject()) {
            const FieldInfo* field = type.Table().FindByKey(key);
            if (!field) {
                found.push_back(place + "." + key);
            } else if (field->Type) {
                ContentPackUnknownMembers(*field->Type, value, place + "." + key, found);
            }
        }
        return;
    default: return;
    }
}

// The rows of a sheet, whatever its shape.
std::vector<std::pair<std::string, const JsonValue*>> ContentPackRows(SheetShape shape, const JsonValue& sheet) {
    // The rows point into the sheet, so the JSON must outlive the result, as it does in Load.
    std::vector<std::pair<std::string, const JsonValue*>> rows;
    // The tab goes in front of the index: the third row of tab A is ".A[2]", and in a sheet
    // without tabs it is "[2]".
    const auto list = [&](const std::string& tab, const JsonValue& items) {
        if (!items.IsArray()) return;
        for (std::size_t i = 0; i < items.AsArray().size(); ++i)
            rows.emplace_back(tab + "[" + std::to_string(i) + "]", &items.AsArray()[i]);
    };
    switch (shape) {
    case SheetShape::IdMapped:
    case SheetShape::ItemizedTab: list("", sheet); break;
    case SheetShape::IdTabbed:
        if (sheet.IsObject())
            for (const auto& [tab, items] : sheet.AsObject()) list("." + tab, items);
        break;
    // A config sheet is a single row in itself, so its place stays empty.
    case SheetShape::Config: rows.emplace_back("", &sheet); break;
    case SheetShape::None: break;
    }
    return rows;
}

} // namespace

TheContentPack::TheContentPack() {
    const JsonValue list = JsonValue::Parse(ReadOrNote(Data / "contexts.json"));
    for (const JsonValue& entry : list.AsArray()) {
        auto definition = std::make_shared<GameContextDefinition>(FromJsonValue<GameContextDefinition>(entry));
        // Shared is no playable context. It is only noted here, and Load takes its sheets straight
        // from its folder.
        if (definition->Id == "Shared") {
            HasShared = true;
            continue;
        }
        Contexts.push_back(Load(definition));
    }
}

std::string TheContentPack::ReadOrNote(const std::filesystem::path& path) {
    auto text = ReadFile(path);
    if (!text) Problems.push_back(path.string() + " is missing");
    // The text "null" is valid JSON, so a missing file is not noted a second time as not being
    // JSON.
    return text.value_or("null");
}

LoadedContext TheContentPack::Load(std::shared_ptr<GameContextDefinition> definition) {
    LoadedContext context{definition, std::make_unique<StaticDataContext>(definition), ""};
    for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
        if (type.Shape == SheetShape::None) continue;
        const auto own = Data / definition->Id / (type.Name + ".json");
        const auto shared = Data / "Shared" / (type.Name + ".json");
        // The context's own file is read even when a shared one takes its place, so its absence is
        // still noted.
        const std::string text = ReadOrNote(own);
        const std::string used = std::filesystem::exists(shared) ? ReadOrNote(shared) : text;
        const std::string place = (std::filesystem::exists(shared) ? shared : own).string();
        // The text is added before parsing, so the keys of a broken sheet can still be searched.
        context.Texts += used;

        const auto json = JsonValue::TryParse(used);
        if (!json) {
            Problems.push_back(place + " is not JSON");
            continue;
        }
        std::vector<std::string> unknown;
        for (const auto& [where, row] : ContentPackRows(type.Shape, *json))
            ContentPackUnknownMembers(*type.Row, *row, where, unknown);
        // Unknown members are noted, but they do not keep the sheet from being added below.
        for (const std::string& member : unknown) Problems.push_back(place + ": no such member " + member);
        try {
            context.Sheets->Add(type.Name, type.ReadSheet(*json));
        } catch (const std::exception& error) {
            Problems.push_back(place + ": " + error.what());
        }
    }
    return context;
}

std::pair<std::string, int> ChainAndLevel(const std::string& id) {
    std::smatch parts;
    // The first group takes as little as it can, which leaves all the final digits to the second:
    // "Oak12" gives "Oak" and 12, where a greedy group would give "Oak1" and 2. An id without a
    // number at its end comes back whole, with level 0.
    if (!std::regex_match(id, parts, std::regex("(.*?)([0-9]+)"))) return {id, 0};
    return {parts[1], std::stoi(parts[2])};
}

} // namespace vallowyn
