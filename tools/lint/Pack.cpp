/*
 * Turns a content folder into the pack that the checks work on, and walks its raw JSON beside the
 * types that the game reads it as. LoadPack first reads each context with its own sheets, and then
 * links the shared context and fills the data tables, because both steps need the finished list. A
 * sheet that cannot be read becomes a finding and keeps a null type or an empty table, which the
 * later steps test before they use it.
 */
#include "lint/Pack.h"

#include <exception>

#include <fmt/format.h>

#include "base/json/Serialization.h"
#include "base/reflect/FieldTable.h"
#include "base/reflect/TypeInfo.h"
#include "contracts/GameSheets.h"
#include "server/ContentPack.h"

namespace vallowyn::lint {
namespace {

std::shared_ptr<GameContextDefinition> ReadContext(const JsonValue& json, std::string_view place, Findings& findings) {
    auto definition = std::make_shared<GameContextDefinition>();
    try {
        ReadJsonInto(json, *definition);
    } catch (const std::exception& failure) {
        findings.Add(Pack::ContextsFile, std::string(place), failure.what());
    }
    // Returned after a failure as well, with whatever was set by then, so the caller gets a
    // definition and not null.
    return definition;
}

// Works in stages, and a failure leaves the later fields unset: Type stays null for an unknown
// sheet, and Table stays empty when the JSON does not parse or the game's reader refuses it.
SheetFile ReadSheet(const std::string& context, const std::string& type, const std::string& text, Findings& findings) {
    SheetFile sheet{.File = fmt::format("data/{}/{}.json", context, type)};
    sheet.Type = GameSheets().Find(type);
    if (!sheet.Type || sheet.Type->Shape == SheetShape::None) {
        findings.Add(sheet.File, "", "the game reads no sheet of this name, so nothing in it is ever used");
        // A type without a shape is treated like an unknown one, so a null test on Type is enough
        // for the code that follows.
        sheet.Type = nullptr;
    }
    // The text is parsed even for an unknown sheet, so broken JSON in it is reported too.
    try {
        sheet.Json = JsonValue::Parse(text);
    } catch (const std::exception& failure) {
        findings.Add(sheet.File, "", fmt::format("is no JSON: {}", failure.what()));
        return sheet;
    }
    if (!sheet.Type) return sheet;
    try {
        sheet.Table = sheet.Type->ReadSheet(sheet.Json);
    } catch (const std::exception& failure) {
        // The reader's message begins by naming the sheet, which the finding does already.
        std::string_view reason = failure.what();
        // Cuts at the first full stop and space: "Tasks. Row 2 is bad. Stop" becomes "Row 2 is
        // bad. Stop". A message without one is kept whole.
        if (const std::size_t named = reason.find(". "); named != std::string_view::npos)
            reason.remove_prefix(named + 2);
        findings.Add(sheet.File, "", fmt::format("the game cannot read it, and loses the whole table: {}", reason));
    }
    return sheet;
}

// The tables that the game's loader ends with: each listed sheet, the shared one in place of the context's own.
void FillData(PackContext& context) {
    context.Data = std::make_shared<StaticDataContext>(context.Definition);
    for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
        // Sheet returns the shared file whenever there is one, even if it could not be read. Such
        // a file still hides the context's own, and the type then gets no table.
        if (const SheetFile* sheet = context.Sheet(type.Name); sheet && sheet->Table) {
            context.Data->Add(type.Name, sheet->Table);
        }
    }
}

} // namespace

const SheetFile* PackContext::Sheet(std::string_view type) const {
    if (Shared) {
        if (const SheetFile* shared = Shared->Sheets.Find(type)) return shared;
    }
    return Sheets.Find(type);
}

const PackContext* Pack::Find(std::string_view key) const {
    for (const PackContext& context : Contexts) {
        if (context.Key == key) return &context;
    }
    return nullptr;
}

Pack LoadPack(const std::filesystem::path& root, Findings& findings) {
    Pack pack{.Root = root};
    std::shared_ptr<server::ContentPack> content;
    try {
        content = server::ContentPack::Load(root);
    } catch (const std::exception& failure) {
        // The caller gets a pack with no contexts and a null Served, so loops over the contexts do
        // nothing.
        findings.Add(Pack::ContextsFile, "", fmt::format("the pack cannot be served: {}", failure.what()));
        return pack;
    }
    pack.Served = content;

    for (const server::ContentPack::Context& source : content->Contexts()) {
        // This reference holds for one turn of the loop, since the next emplace_back may move the
        // contexts.
        PackContext& context = pack.Contexts.emplace_back();
        context.Key = source.Id;
        // Counted from zero: the first context is row 0, and its findings are placed at "[0]".
        context.Row = pack.Contexts.size() - 1;
        context.Json = JsonValue::Parse(source.Definition);
        context.Definition = ReadContext(context.Json, fmt::format("[{}]", context.Row), findings);
        for (const auto& [type, sheet] : source.Sheets) {
            context.Sheets.emplace(type, ReadSheet(source.Id, type, sheet.Text, findings));
        }
    }
    // Looked up after the loop, because a growing vector could move the shared context and leave
    // the pointer dangling. The contexts keep this pointer into the vector's storage, so the list
    // must not grow later. Moving the pack keeps the pointers valid, but a copy would still point
    // into the original.
    const PackContext* shared = pack.Find(StaticData::SharedContext);
    for (PackContext& context : pack.Contexts) {
        if (context.IsPlayable()) context.Shared = shared;
        // Comes after Shared is set, since FillData picks its sheets through it.
        FillData(context);
    }
    return pack;
}

// Descends by the kind of the type and calls the visitor at the leaves, building the path on the
// way: the 1 in {"a":[{"b":1}]} is reached as "a[0].b". JSON that does not fit a record, list or
// map is passed over without a visit.
void WalkValue(const JsonValue& json, const TypeInfo& type, const std::string& path, std::string_view member,
               const SheetVisitor& visit) {
    const auto join = [&](std::string_view name) {
        return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
    };
    switch (type.Kind) {
    case TypeKind::Record:
        if (!json.IsObject()) return;
        for (const auto& [name, value] : json.AsObject()) {
            const FieldInfo* field = type.Table().FindByKey(name);
            if (!field) {
                // The null type marks a skipped member. Its value is handed over whole and not
                // walked, as there is no type to walk it by.
                visit({join(name), name, nullptr, value});
            } else {
                // The path takes the key as the file spells it, while the member takes the field's
                // own name.
                WalkValue(value, *field->Type, join(name), field->Name, visit);
            }
        }
        return;
    case TypeKind::Nullable:
    // These wrappers add no level to the JSON, so the path and member pass through unchanged.
    case TypeKind::Observable: return WalkValue(json, *type.Element, path, member, visit);
    case TypeKind::List:
        if (!json.IsArray()) return;
        for (std::size_t i = 0; i < json.Size(); ++i) {
            WalkValue(json.AsArray()[i], *type.Element, fmt::format("{}[{}]", path, i), member, visit);
        }
        return;
    case TypeKind::Map:
        if (!json.IsObject()) return;
        for (const auto& [name, value] : json.AsObject()) WalkValue(value, *type.Element, join(name), member, visit);
        return;
    default: visit({path, member, &type, json});
    }
}

void WalkSheet(const SheetFile& sheet, const SheetVisitor& visit) {
    if (!sheet.Type || !sheet.Table) return;
    const TypeInfo& row = *sheet.Type->Row;
    const auto walkRows = [&](const JsonValue& rows, const std::string& path) {
        if (!rows.IsArray()) return;
        for (std::size_t i = 0; i < rows.Size(); ++i) {
            WalkValue(rows.AsArray()[i], row, fmt::format("{}[{}]", path, i), "", visit);
        }
    };
    switch (sheet.Type->Shape) {
    case SheetShape::IdMapped:
    case SheetShape::ItemizedTab: return walkRows(sheet.Json, "");
    case SheetShape::IdTabbed:
        // The tab is quoted in the path, so the first row of tab a starts at "a"[0], quotes
        // included.
        for (const auto& [tab, rows] : sheet.Json.AsObject()) walkRows(rows, fmt::format("\"{}\"", tab));
        return;
    // The whole document is one row here, so the path starts empty and the first member joins it
    // without a dot.
    case SheetShape::Config: return WalkValue(sheet.Json, row, "", "", visit);
    case SheetShape::None: return;
    }
}

// Gives [3] "egg" for the id egg at index 3 of an id-mapped sheet, and just "egg" in quotes for a
// tabbed one. Other shapes and unknown sheets give an empty place.
std::string PlaceOf(const SheetFile& sheet, const StaticDataDefinition& definition) {
    if (!sheet.Type) return {};
    switch (sheet.Type->Shape) {
    case SheetShape::IdMapped: return fmt::format("[{}] \"{}\"", definition.Index, definition.Id);
    case SheetShape::IdTabbed: return fmt::format("\"{}\"", definition.Id);
    default: return {};
    }
}

} // namespace vallowyn::lint
