#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json/Json.h"
#include "base/json/Serialization.h"
#include "base/reflect/Fields.h"
#include "core/TypeName.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// A sheet is missing or broken. The message names it.
class StaticDataValidationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

VALLOWYN_ENUM(StaticDataValidationResponseCode, Ok, Error);

// The verdict of a check on a sheet.
struct StaticDataValidationResponse {
    StaticDataValidationResponseCode ResponseCode = StaticDataValidationResponseCode::Ok;
    std::string ValidationError;

    static StaticDataValidationResponse Ok() { return {}; }
    static StaticDataValidationResponse Invalid(std::string error) {
        return {StaticDataValidationResponseCode::Error, std::move(error)};
    }
    bool HasError() const { return ResponseCode == StaticDataValidationResponseCode::Error; }
};

enum class SheetShape {
    None,        // listed, but never read
    IdMapped,    // [definition, ...], each with an id of its own
    IdTabbed,    // {"id": [item, ...], ...}
    ItemizedTab, // [item, ...], which makes the one definition "Default"
    Config,      // {"member": value, ...}, which makes the one definition "Config"
};

// One kind of sheet, and how to make its definitions.
struct DefinitionType {
    std::string Name; // that of the definition's class, which keys the sheet in manifests and caches
    SheetShape Shape = SheetShape::None;
    const TypeInfo* Row = nullptr; // what each JSON object of the sheet is read as

    std::shared_ptr<StaticDataDefinition> (*Make)() = nullptr;
    // Reads the definition's members or, if it is itemized, its rows.
    void (*Read)(const JsonValue& json, StaticDataDefinition& definition) = nullptr;

    // The whole table or a StaticDataValidationException, never a part. Nothing for the shape None.
    std::optional<DefinitionTable> ReadSheet(const JsonValue& sheet) const;
};

// The kinds of sheet that the game knows, in the order in which they were added. Each feature adds its own:
//
//     sheets.AddIdMapped<AnimalDefinition>();
//     sheets.AddIdTabbed<AnimalLevelDefinition>();
class StaticDataMappings {
public:
    // Adding a type twice throws std::logic_error.
    template <class Definition>
    void AddIdMapped() {
        Add<Definition, Definition>(SheetShape::IdMapped, &ReadMembers<Definition>);
    }

    template <class Definition>
    void AddIdTabbed() {
        Add<Definition, typename Definition::Item>(SheetShape::IdTabbed, &ReadItems<Definition>);
    }

    template <class Definition>
    void AddItemizedTab() {
        Add<Definition, typename Definition::Item>(SheetShape::ItemizedTab, &ReadItems<Definition>);
    }

    template <class Definition>
    void AddConfig() {
        Add<Definition, Definition>(SheetShape::Config, &ReadMembers<Definition>);
    }

    template <class Definition>
    void AddWithoutReader() {
        Add<Definition, Definition>(SheetShape::None, nullptr);
    }

    // Moves the named types to the front, in that order. The others follow as they were added.
    void PutFirst(std::span<const std::string_view> names);

    const std::vector<DefinitionType>& DefinitionTypes() const { return _types; }
    const DefinitionType* Find(std::string_view name) const;

    // Reads the sheet out of a container, {name: sheet}. A null container gives an empty table, and a name without a
    // reader gives nothing. Throws StaticDataValidationException.
    std::optional<DefinitionTable> DeserializeDefinitions(std::string_view name, const JsonValue& container) const;

private:
    template <class Definition>
    static void ReadMembers(const JsonValue& json, StaticDataDefinition& definition) {
        ReadJsonInto(json, static_cast<Definition&>(definition));
    }

    template <class Definition>
    static void ReadItems(const JsonValue& json, StaticDataDefinition& definition) {
        static_cast<Definition&>(definition).SetItems(FromJsonValue<typename Definition::ItemList>(json));
    }

    template <class Definition, class Row>
    void Add(SheetShape shape, decltype(DefinitionType::Read) read) {
        const auto make = []() -> std::shared_ptr<StaticDataDefinition> { return std::make_shared<Definition>(); };
        Add({ShortTypeName(typeid(Definition)), shape, &TypeOf<Row>(), make, read});
    }

    void Add(DefinitionType type);

    std::vector<DefinitionType> _types;
};

// Adds the sheets of configuration, tags, texts and content resolution.
void RegisterCoreSheets(StaticDataMappings& sheets);

} // namespace vallowyn
