#include "lint/Lint.h"

#include "app/AppTags.h"
#include "core/threading/UserThread.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "lint/Checks.h"
#include "ui/UiTags.h"

namespace vallowyn::lint {

Findings LintContent(const std::filesystem::path& contentFolder, const std::vector<std::string>& codeTextKeys) {
    Findings findings;
    const Pack pack = LoadPack(contentFolder, findings);
    CheckSheetShapes(pack, findings);
    CheckContexts(pack, findings);
    CheckEventsAndTrees(pack, findings);
    CheckLanguages(pack, findings);

    // The engine that the game would run on this pack, to resolve pictures, sounds and templates.
    Engine engine({contentFolder});
    ViewInit::Initialize();
    // Every tag that the game registers, so that the templates of every feature are checked as the game reads them.
    RegisterUiTags(engine.GetTemplates().Components());
    RegisterAppTags(engine.GetTemplates().Components());

    // The shared sheets are checked as part of each context that they join.
    for (const PackContext& context : pack.Contexts) {
        if (!context.IsPlayable()) continue;
        Report report(findings, context);
        CheckIds(report);
        CheckFormulas(report);
        CheckTagExpressions(report);
        CheckPlayer(report);
        CheckTasks(report);
        CheckEconomy(report, pack);
        CheckStore(report);
        CheckRewards(report, pack);
        CheckBoard(report);
        CheckIsland(report);
        CheckStory(report);
        CheckReferences(report, engine, codeTextKeys);
    }
    CheckTemplates(engine, findings);
    return findings;
}

} // namespace vallowyn::lint
