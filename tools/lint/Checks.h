#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/tags/Tags.h"
#include "lint/Findings.h"
#include "lint/Pack.h"

namespace vallowyn {
class Engine;
}

namespace vallowyn::lint {

// Names the place of a finding in one context's sheets.
class Report {
public:
    Report(lint::Findings& findings, const PackContext& context) : _findings(findings), _context(context) {}

    const PackContext& Context() const { return _context; }
    lint::Findings& Findings() { return _findings; }

    // About a definition, or one member of it.
    template <class T>
    void On(const T& definition, std::string_view member, std::string message) {
        At(StaticDataContext::ClassToType<T>(), definition, member, std::move(message));
    }
    void At(std::string_view type, const StaticDataDefinition& definition, std::string_view member,
            std::string message);

    // About one row of an itemized definition.
    template <class T>
    void OnRow(const T& definition, std::size_t row, std::string_view member, std::string message) {
        AtRow(StaticDataContext::ClassToType<T>(), definition, row, member, std::move(message));
    }
    void AtRow(std::string_view type, const StaticDataDefinition& definition, std::size_t row, std::string_view member,
               std::string message);

    // About a sheet as a whole.
    template <class T>
    void OnSheet(std::string message) {
        Add(_context.SheetOf<T>(), "", std::move(message));
    }

    // About the context's own entry in the list of contexts.
    void OnContext(std::string_view member, std::string message);

private:
    static std::string Join(std::string place, std::string_view member);
    static const JsonValue* RowOf(const SheetFile& sheet, const StaticDataDefinition& definition);
    static std::string KeyIn(const JsonValue* row, std::string_view member);
    void Add(const SheetFile* sheet, std::string place, std::string message);

    lint::Findings& _findings;
    const PackContext& _context;
};

// Whether a definition carries the tag, as the game reads its tags.
bool HasTag(const ITaggable& taggable, std::string_view tag);

// A member's name as sheets may spell it, in Pascal case or in snake case: without underscores, in lower case.
std::string FoldedName(std::string_view name);

// The texts of the pack by key, in its first language.
std::map<std::string, std::string, std::less<>> Texts(const PackContext& context);

// The checks, by subject. Each reports what breaks one rule of what the pack must satisfy, with the rule's reason.
void CheckSheetShapes(const Pack& pack, Findings& findings);
void CheckContexts(const Pack& pack, Findings& findings);
void CheckIds(Report& report);
void CheckFormulas(Report& report);
void CheckTagExpressions(Report& report);
void CheckPlayer(Report& report);
void CheckTasks(Report& report);
void CheckEconomy(Report& report, const Pack& pack);
void CheckStore(Report& report);
void CheckRewards(Report& report, const Pack& pack);
void CheckBoard(Report& report);
void CheckIsland(Report& report);
void CheckStory(Report& report);
void CheckEventsAndTrees(const Pack& pack, Findings& findings);
void CheckReferences(Report& report, Engine& engine, const std::vector<std::string>& codeTextKeys);
void CheckTemplates(Engine& engine, Findings& findings);
// Every sheet in another language holds each row of its original, with the same places, markup and line breaks.
void CheckLanguages(const Pack& pack, Findings& findings);

// Rules that only the scenes and forms show, which are checked here once the pack holds them:
// - every scene that the game can start in holds the island view and the watchers for level-up, offline return,
//   animal reveal and discovery; every scene that can grant holds the reward-box, chest and celebration views;
// - every form that the UI queue can ask for has a template, and every story message type in use a dialog template;
// - task-bar items register with the scene-object mapper, and forms that read their state in Initialize are
//   destroyed on close; a highlight closes only on a tap;
// - every node has a placement with two stages or more, and every zone a saturation map and a reveal clip that calls
//   ZoneUnveiled after it starts; a phase clip enables, grows and disables its shockwave;
// - the animation pool holds PlantActivationVFX, AnimalRevealVFX and SetPieceUnlockVFX;
// - the story launches on LoadedIntoGame, and a chapter that grants is short or bracketed by SavingEnabled.

} // namespace vallowyn::lint
