/*
 * Turns JSON sheets into definition tables, and keeps the registry that says which reader fits
 * which sheet. DeserializeDefinitions finds the type by name, picks its sheet out of the container
 * and passes it to ReadSheet, which chooses a reader by shape. The readers create objects through
 * Make and fill them through Read, so they never need the concrete class. Errors gain context on
 * the way up: row or tab first, then the sheet's name.
 */
#include "core/staticdata/StaticDataMappings.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/collections/Sorting.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/CoreDefinitions.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

// A null row would be read as a null pointer, which no service expects.
void CheckRows(const JsonValue& rows) {
    for (const JsonValue& row : rows.AsArray()) {
        if (!row.IsObject()) throw JsonError(fmt::format("A row is {}, which is no object.", row.Dump()));
    }
}

// Id and Index are set before Read because Read ends in SetItems, and an override of that may rely
// on both. Index is the table's size before the insertion, so the first tab gets 0 and the second
// 1.
void AddItemized(DefinitionTable& table, const DefinitionType& type, const std::string& id, const JsonValue& rows) {
    CheckRows(rows);
    const auto definition = type.Make();
    definition->Id = id;
    definition->Index = static_cast<int>(table.size());
    type.Read(rows, *definition);
    table.emplace(id, definition);
}

DefinitionTable ReadIdMapped(const DefinitionType& type, const JsonValue& sheet) {
    DefinitionTable table;
    // The cache stands in for a sheet that it has lost with {}.
    if (sheet.IsObject() && sheet.Size() == 0) return table;

    // All rows are checked before the first definition is made.
    CheckRows(sheet);
    for (const JsonValue& row : sheet.AsArray()) {
        const int index = static_cast<int>(table.size());
        const auto definition = type.Make();
        try {
            type.Read(row, *definition);
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("Row {}: {}", index, error.what()));
        }
        // Set after Read, so the position wins over an Index in the row itself: a third row that
        // says 7 still ends up with 2.
        definition->Index = index;
        if (definition->Id.empty()) throw JsonError(fmt::format("Row {} has no id.", index));
        // emplace leaves an existing entry alone and reports false. A repeated id thus fails the
        // whole sheet instead of silently losing a row.
        if (!table.emplace(definition->Id, definition).second) {
            throw JsonError(fmt::format("The id \"{}\" is used twice.", definition->Id));
        }
    }
    return table;
}

DefinitionTable ReadIdTabbed(const DefinitionType& type, const JsonValue& sheet) {
    DefinitionTable table;
    // A tab that is null counts as a tab without rows, so its id still gets a definition, with an
    // empty item list.
    const JsonValue noRows = JsonArray();
    for (const auto& [id, rows] : sheet.AsObject()) {
        try {
            AddItemized(table, type, id, rows.IsNull() ? noRows : rows);
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("Tab \"{}\": {}", id, error.what()));
        }
    }
    return table;
}

DefinitionTable ReadItemizedTab(const DefinitionType& type, const JsonValue& sheet) {
    DefinitionTable table;
    AddItemized(table, type, DefaultDefinitionId, sheet);
    return table;
}

// Every value goes through its text, so it does not matter whether a spreadsheet exported 300 or "300".
DefinitionTable ReadConfig(const DefinitionType& type, const JsonValue& sheet) {
    JsonObject texts;
    for (const auto& [name, value] : sheet.AsObject()) texts.emplace(name, value.ToString());

    const auto definition = type.Make();
    type.Read(texts, *definition);
    // Set after Read, so that no member of the sheet can replace it. GetDefinition without an id
    // looks for exactly this key.
    definition->Id = StaticDataContext::ConfigDefinitionId;
    return {{definition->Id, definition}};
}

} // namespace

// Callers see one exception type whatever went wrong inside, with a message such as "The sheet
// TagDefinition cannot be read. Row 3 has no id."
std::optional<DefinitionTable> DefinitionType::ReadSheet(const JsonValue& sheet) const {
    try {
        switch (Shape) {
        case SheetShape::IdMapped: return ReadIdMapped(*this, sheet);
        case SheetShape::IdTabbed: return ReadIdTabbed(*this, sheet);
        case SheetShape::ItemizedTab: return ReadItemizedTab(*this, sheet);
        case SheetShape::Config: return ReadConfig(*this, sheet);
        // No table at all, which callers can tell apart from the empty table of a sheet without
        // rows.
        case SheetShape::None: break;
        }
        return std::nullopt;
    } catch (const std::exception& error) {
        throw StaticDataValidationException(fmt::format("The sheet {} cannot be read. {}", Name, error.what()));
    }
}

void StaticDataMappings::Add(DefinitionType type) {
    // Names must be unique because Find stops at the first match. Adding may also move the stored
    // types, so a pointer from an earlier Find does not outlive this call.
    if (Find(type.Name)) throw std::logic_error(fmt::format("The sheet {} is already registered.", type.Name));
    _types.push_back(std::move(type));
}

void StaticDataMappings::PutFirst(std::span<const std::string_view> names) {
    // The sort key is the position in names, and a type that is not listed gets names.size(),
    // behind all the listed ones. With names B, A and types A, C, B, D the keys are 1, 2, 0, 2,
    // which gives B, A, C, D; the stable sort keeps C before D.
    StableSortBy(_types,
                 [&](const DefinitionType& type) { return std::ranges::find(names, type.Name) - names.begin(); });
}

const DefinitionType* StaticDataMappings::Find(std::string_view name) const {
    const auto found = std::ranges::find(_types, name, &DefinitionType::Name);
    return found == _types.end() ? nullptr : &*found;
}

std::optional<DefinitionTable> StaticDataMappings::DeserializeDefinitions(std::string_view name,
                                                                          const JsonValue& container) const {
    // This comes before the look-up, so a null container gives an empty table even for a name that
    // nobody registered.
    if (container.IsNull()) return DefinitionTable();

    const DefinitionType* const type = Find(name);
    if (!type || type->Shape == SheetShape::None) return std::nullopt;

    const JsonValue* const sheet = container.Find(name);
    // Once a container is there, a readable type must have its sheet in it; absence is an error
    // and not an empty table.
    if (!sheet) throw StaticDataValidationException(fmt::format("Unable to find source data with key {}.", name));
    return type->ReadSheet(*sheet);
}

// Call this once for each registry, since a second call throws on the first repeated name. The
// order here is the order of DefinitionTypes until PutFirst changes it.
void RegisterCoreSheets(StaticDataMappings& sheets) {
    sheets.AddIdMapped<TagDefinition>();
    sheets.AddConfig<ConfigurationDefinition>();
    sheets.AddWithoutReader<StaticDataDefinition>();
    sheets.AddIdTabbed<LocalizationDefinition>();
    sheets.AddIdTabbed<ContentResolutionDefinition>();
    sheets.AddConfig<SharedConfigurationDefinition>();
}

} // namespace vallowyn
