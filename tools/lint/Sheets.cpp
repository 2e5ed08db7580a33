// Contexts and sheets: that the game finds every table, and reads every member that a sheet holds.
#include <fmt/format.h>

#include "base/reflect/FieldTable.h"
#include "base/reflect/TypeInfo.h"
#include "contracts/GameSheets.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

// CheckContexts compares keys with this constant, but its two messages spell "Core" out, so a
// change here has to be made in them as well.
constexpr const char* DefaultContextKey = "Core";

// Reports each member that the game's reader would skip.
SheetVisitor ReportSkipped(const std::string& file, Findings& findings, std::string_view typeName) {
    // The file name is copied, while the findings are held by reference and the type name is a
    // view, so both must outlive the visitor. The callers here use it up within a single walk.
    return [&findings, file, typeName](const SheetValue& value) {
        if (value.Type) return;
        findings.Add(file, value.Path,
                     fmt::format("no member of {} is called \"{}\"; the game skips it silently, so the value is lost",
                                 typeName, value.Member));
    };
}

void CheckSheet(const SheetFile& sheet, Findings& findings) {
    // Only the top level is looked at: in {"a": 5, "b": [1]} the member "b" is reported and "a"
    // passes.
    if (sheet.Type && sheet.Type->Shape == SheetShape::Config && sheet.Json.IsObject()) {
        for (const auto& [name, value] : sheet.Json.AsObject()) {
            if (value.IsArray() || value.IsObject()) {
                findings.Add(sheet.File, name,
                             "a configuration value is a scalar; the game reads this as the text of the JSON");
            }
        }
    }
    if (sheet.Type) WalkSheet(sheet, ReportSkipped(sheet.File, findings, sheet.Type->Name));
}

// The definition is dereferenced unchecked, so a context must carry one before it gets here.
void CheckContext(const PackContext& context, Findings& findings) {
    Report report(findings, context);
    const GameContextDefinition& definition = *context.Definition;
    WalkValue(context.Json, TypeOf<GameContextDefinition>(), fmt::format("[{}]", context.Row), "",
              ReportSkipped(Pack::ContextsFile, findings, "GameContextDefinition"));
    if (definition.Id != context.Key) {
        report.OnContext("Id", "a context's key equals its Id, or the game looks up one and finds the other");
    }
    if (definition.Description.empty()) report.OnContext("Description", "a context has a description");
    if (definition.Scene == GameScene::NotSupported || definition.Scene == GameScene::None) {
        report.OnContext("Scene", "a context names the scene it is played in, or the loading screen stalls");
    }
    if (definition.MapId.empty()) report.OnContext("MapId", "a context has a map id");
    if (definition.KeyArtPath.empty()) report.OnContext("KeyArtPath", "a context has key art for its loading screen");
    if (definition.LoadingTips.empty()) report.OnContext("LoadingTips", "a context has at least one loading tip");

    // The raw JSON is searched because the parsed definition holds some TutorialScene value
    // whether or not the member was written. Each key is resolved through the field table, which
    // yields null for an unknown name.
    bool namesTutorial = false;
    for (const auto& [name, value] : context.Json.AsObject()) {
        const FieldInfo* field = TypeOf<GameContextDefinition>().Table().FindByKey(name);
        namesTutorial = namesTutorial || (field && field->Name == "TutorialScene");
    }
    // Unlike Scene above, a written "None" passes here; only an absent member or NotSupported is
    // reported.
    if (!namesTutorial || definition.TutorialScene == GameScene::NotSupported) {
        report.OnContext("TutorialScene", "a context names its tutorial scene, \"None\" if it has none; an unknown "
                                          "or missing one starts a tutorial that does not exist");
    }

    // The checks above apply to every context, but only a playable one must have a full set of
    // sheets.
    if (!context.IsPlayable()) return;
    for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
        // A type without a shape needs no sheet. For others the finding names the absent file,
        // such as data/Core/X.json for a type X.
        if (type.Shape == SheetShape::None || context.Sheet(type.Name)) continue;
        findings.Add(fmt::format("data/{}/{}.json", context.Key, type.Name), "",
                     "every playable context has every sheet, empty ones included: the game does not start a "
                     "context that lacks one");
    }
}

} // namespace

void CheckSheetShapes(const Pack& pack, Findings& findings) {
    for (const PackContext& context : pack.Contexts) {
        for (const auto& [type, sheet] : context.Sheets) CheckSheet(sheet, findings);
    }
}

void CheckContexts(const Pack& pack, Findings& findings) {
    if (!pack.Find(StaticData::SharedContext)) {
        findings.Add(Pack::ContextsFile, "", "there is a context \"Shared\", whose sheets every context shares");
    }
    // The key and the count are judged separately. One default keyed "Event" gives only the key
    // finding; defaults "Core" and "Event" give that and the count finding; no default gives the
    // count finding alone.
    int defaults = 0;
    for (const PackContext& context : pack.Contexts) {
        CheckContext(context, findings);
        if (!context.Definition->IsDefaultContext) continue;
        ++defaults;
        if (context.Key != DefaultContextKey) {
            Report(findings, context).OnContext("IsDefaultContext", "the default context is keyed \"Core\"");
        }
    }
    if (defaults != 1) findings.Add(Pack::ContextsFile, "", "exactly one context is the default, keyed \"Core\"");
}

} // namespace vallowyn::lint
