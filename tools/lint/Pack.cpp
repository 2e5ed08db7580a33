#include "lint/Pack.h"

#include <exception>

#include <fmt/format.h>

#include "base/json/Serialization.h"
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
    return definition;
}

SheetFile ReadSheet(const std::string& context, const std::string& type, const std::string& text, Findings& findings) {
    SheetFile sheet{.File = fmt::format("data/{}/{}.json", context, type)};
    sheet.Type = GameSheets().Find(type);
    if (!sheet.Type || sheet.Type->Shape == SheetShape::None) {
        findings.Add(sheet.File, "", "the game reads no sheet of this name, so nothing in it is ever used");
        sheet.Type = nullptr;
    }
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
        findings.Add(Pack::ContextsFile, "", fmt::format("the pack cannot be served: {}", failure.what()));
        return pack;
    }

    for (const server::ContentPack::Context& source : content->Contexts()) {
        PackContext& context = pack.Contexts.emplace_back();
        context.Key = source.Id;
        context.Row = pack.Contexts.size() - 1;
        context.Json = JsonValue::Parse(source.Definition);
        context.Definition = ReadContext(context.Json, fmt::format("[{}]", context.Row), findings);
        for (const auto& [type, sheet] : source.Sheets) {
            context.Sheets.emplace(type, ReadSheet(source.Id, type, sheet.Text, findings));
        }
    }
    const PackContext* shared = pack.Find(StaticData::SharedContext);
    for (PackContext& context : pack.Contexts) {
        if (context.IsPlayable()) context.Shared = shared;
        FillData(context);
    }
    return pack;
}

std::string PlaceOf(const SheetFile& sheet, const StaticDataDefinition& definition) {
    if (!sheet.Type) return {};
    switch (sheet.Type->Shape) {
    case SheetShape::IdMapped: return fmt::format("[{}] \"{}\"", definition.Index, definition.Id);
    case SheetShape::IdTabbed: return fmt::format("\"{}\"", definition.Id);
    default: return {};
    }
}

} // namespace vallowyn::lint
