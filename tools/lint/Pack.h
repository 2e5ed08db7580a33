#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/json/Json.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/staticdata/StaticDataMappings.h"
#include "lint/Findings.h"

namespace vallowyn::server {
class ContentPack;
}

namespace vallowyn::lint {

// One sheet file as it was read: its JSON, and the table that the game's reader made of it, when it could.
struct SheetFile {
    std::string File; // from the content folder, as findings name it
    JsonValue Json;
    const DefinitionType* Type = nullptr; // null for a file that no sheet of the game reads
    std::optional<DefinitionTable> Table;
};

// A game context and the sheets that the game would hold for it.
struct PackContext {
    std::string Key;
    std::size_t Row = 0; // in the list of contexts
    JsonValue Json;
    std::shared_ptr<GameContextDefinition> Definition;
    OrderedMap<std::string, SheetFile> Sheets; // its own files, by type
    const PackContext* Shared = nullptr;       // whose sheets replace its own; null for the shared context itself
    std::shared_ptr<StaticDataContext> Data;   // the tables that the game would load

    bool IsPlayable() const { return Key != StaticData::SharedContext; }

    // The file of a type that the game would read for this context: the shared one where there is one.
    const SheetFile* Sheet(std::string_view type) const;
    template <class T>
    const SheetFile* SheetOf() const {
        return Sheet(StaticDataContext::ClassToType<T>());
    }

    // The definitions of a type, in sheet order; none when there is no table.
    template <class T>
    std::vector<std::shared_ptr<T>> Rows() const {
        std::vector<std::shared_ptr<T>> rows;
        for (const auto& [id, definition] : Data->GetDefinitions<T>()) rows.push_back(definition);
        return rows;
    }
};

// A content folder read as the local server serves it and the game reads it.
struct Pack {
    static constexpr const char* ContextsFile = "data/contexts.json";

    std::filesystem::path Root;
    std::vector<PackContext> Contexts;
    std::shared_ptr<const server::ContentPack> Served; // as the server holds it, translations included

    const PackContext* Find(std::string_view key) const;
};

// Reads the folder. What cannot be read becomes a finding, and the rest is still read.
Pack LoadPack(const std::filesystem::path& root, Findings& findings);

// One value that the walk below reaches: a member that the reader skips, or a value that holds no members.
struct SheetValue {
    std::string Path;               // the JSON path from the top of the file
    std::string_view Member;        // the name of the member that holds it, or of the list or map it is in
    const TypeInfo* Type = nullptr; // what the game reads it as; null for a member that the reader skips
    const JsonValue& Json;
};
using SheetVisitor = std::function<void(const SheetValue&)>;

// Walks JSON beside the type that the game reads it as.
void WalkValue(const JsonValue& json, const TypeInfo& type, const std::string& path, std::string_view member,
               const SheetVisitor& visit);
// The same over every row of a sheet that the game could read.
void WalkSheet(const SheetFile& sheet, const SheetVisitor& visit);

// Where a definition is in its sheet, as a JSON path.
std::string PlaceOf(const SheetFile& sheet, const StaticDataDefinition& definition);

} // namespace vallowyn::lint
