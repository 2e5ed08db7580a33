/*
 * Turns a definition, a member and a message into a finding with a file and a place in it. At and
 * AtRow look up the type's sheet, RowOf finds the JSON behind the definition, KeyIn takes the
 * spelling used there, and Join and Add build the finding. FoldedName makes spellings comparable,
 * here and for other checks.
 */
#include <algorithm>
#include <utility>

#include "base/text/Strings.h"
#include "lint/Checks.h"

namespace vallowyn::lint {

void Report::OnContext(std::string_view member, std::string message) {
    _findings.Add(Pack::ContextsFile, Join(fmt::format("[{}] \"{}\"", _context.Row, _context.Key), member),
                  std::move(message));
}

void Report::At(std::string_view type, const StaticDataDefinition& definition, std::string_view member,
                std::string message) {
    const SheetFile* sheet = _context.Sheet(type);
    // Without a sheet there is no row to point at, so the member alone is the place.
    if (!sheet) return Add(sheet, std::string(member), std::move(message));
    Add(sheet, Join(PlaceOf(*sheet, definition), KeyIn(RowOf(*sheet, definition), member)), std::move(message));
}

void Report::AtRow(std::string_view type, const StaticDataDefinition& definition, std::size_t row,
                   std::string_view member, std::string message) {
    const SheetFile* sheet = _context.Sheet(type);
    const JsonValue* rows = sheet ? RowOf(*sheet, definition) : nullptr;
    // A row outside the list gives null, and KeyIn then returns the member as it was passed.
    const JsonValue* json = rows && rows->IsArray() && row < rows->Size() ? &rows->AsArray()[row] : nullptr;
    const std::string place = sheet ? PlaceOf(*sheet, definition) : std::string();
    Add(sheet, Join(fmt::format("{}[{}]", place, row), KeyIn(json, member)), std::move(message));
}

const JsonValue* Report::RowOf(const SheetFile& sheet, const StaticDataDefinition& definition) {
    if (!sheet.Type) return nullptr;
    switch (sheet.Type->Shape) {
    case SheetShape::IdMapped:
        // In this shape the definition's Index is its position in the array; one past the end
        // yields no row.
        return sheet.Json.IsArray() && static_cast<std::size_t>(definition.Index) < sheet.Json.Size()
                   ? &sheet.Json.AsArray()[definition.Index]
                   : nullptr;
    case SheetShape::IdTabbed: return sheet.Json.Find(definition.Id);
    default: return &sheet.Json;
    }
}

// The key that the row spells the member with, which may be the member's name or its snake-case JSON name.
std::string Report::KeyIn(const JsonValue* row, std::string_view member) {
    if (row && row->IsObject() && !member.empty()) {
        // "GeneratorIds" and "generator_ids" both fold to "generatorids", so the finding shows the
        // key as the sheet's author wrote it.
        for (const auto& [key, value] : row->AsObject()) {
            if (FoldedName(key) == FoldedName(member)) return key;
        }
    }
    return std::string(member);
}

bool HasTag(const ITaggable& taggable, std::string_view tag) {
    const auto tags = taggable.GetTags();
    return std::ranges::find(tags, tag) != tags.end();
}

std::string FoldedName(std::string_view name) {
    std::string folded;
    for (const char c : name) {
        if (c != '_') folded += c;
    }
    return ToLower(folded);
}

std::string Report::Join(std::string place, std::string_view member) {
    if (member.empty()) return place;
    // The dot goes between two parts, so an empty place gives just the member.
    if (!place.empty()) place += '.';
    return place.append(member);
}

void Report::Add(const SheetFile* sheet, std::string place, std::string message) {
    // Without a sheet the finding names the context's data folder instead of a file.
    _findings.Add(sheet ? sheet->File : "data/" + _context.Key, std::move(place), std::move(message));
}

} // namespace vallowyn::lint
