/*
 * Checks a pack's translated files against the sheets they translate, so that players of another
 * language lose no text, value or table. CheckLanguages walks the served contexts and hands each
 * translated sheet to a TranslationCheck, which matches rows by id and texts by their fixed parts.
 * It then looks for sheets missing in an offered language, and last at the loading tips of the
 * contexts. All results go into the shared Findings, and the languages met in the first pass
 * decide which loading-tip files must exist.
 */
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/reflect/Enum.h"
#include "contracts/GameSheets.h"
#include "core/lookup/ILocalizationService.h"
#include "lint/Checks.h"
#include "server/ContentPack.h"
#include "ui/screens/LanguageSelectionViewModel.h"

namespace vallowyn::lint {
namespace {

// The language that the sheets themselves are written in.
constexpr Language PackLanguage = Language::en_US;

// A row of a sheet with ids, found where the game would find it: in the list, or in one of the tabs.
struct TextRow {
    std::string Place; // as findings name it, such as "Economy"[3]
    std::string Tab;
    // Points into the JSON that RowsOf was given and owns nothing, so that JSON has to outlive the
    // row.
    const JsonValue* Row = nullptr;
};

// Accepts both shapes of a sheet, a plain list and an object of tabs that each hold a list. Any
// other shape gives no rows and no finding.
std::vector<TextRow> RowsOf(const JsonValue& sheet) {
    std::vector<TextRow> rows;
    const auto add = [&](const JsonValue& list, const std::string& tab) {
        if (!list.IsArray()) return;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonValue& row = list.AsArray()[i];
            const JsonValue* id = row.IsObject() ? row.Find("Id") : nullptr;
            // Rows without a text id are left out, so the other functions may read "Id" without
            // testing it. The index still counts them, so the place names the true position in the
            // file.
            if (!id || !id->IsString()) continue;
            rows.push_back({tab.empty() ? fmt::format("[{}]", i) : fmt::format("\"{}\"[{}]", tab, i), tab, &row});
        }
    };
    if (sheet.IsArray()) add(sheet, "");
    if (sheet.IsObject())
        for (const auto& [tab, list] : sheet.AsObject()) add(list, tab);
    return rows;
}

// Gives the first row with the id, or null. The pointer is into the caller's vector and holds as
// long as that vector is unchanged.
const TextRow* RowWithId(const std::vector<TextRow>& rows, const std::string& id) {
    const auto found =
        std::ranges::find_if(rows, [&](const TextRow& row) { return (*row.Row)["Id"].AsString() == id; });
    return found == rows.end() ? nullptr : &*found;
}

// What a translation must keep exactly as the original has it: the places that the game fills in ({0}, {1:00}), the
// markup (<b>, </color>) and the line breaks. Sorted, since a translation may put them in another order.
std::vector<std::string> FixedParts(const std::string& text) {
    // The doubled braces come first so that they win over a placeholder. In "{{0}}" the pattern
    // takes "{{" and then "}}", which the loop drops as literal braces; without them it would find
    // "{0}", which the game does not fill in there.
    static const std::regex part(R"(\{\{|\}\}|\{[^{}]*\}|<[^<>]*>|\n)");
    std::vector<std::string> parts;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), part); match != std::sregex_iterator(); ++match)
        if (match->str() != "{{" && match->str() != "}}") parts.push_back(match->str() == "\n" ? "\\n" : match->str());
    // Besides making order irrelevant, sorting is what set_difference in Difference requires of
    // both lists.
    std::ranges::sort(parts);
    return parts;
}

// The parts that one list has and the other lacks, as a finding says them.
std::string Difference(const std::vector<std::string>& from, const std::vector<std::string>& to) {
    std::vector<std::string> lacking;
    // Repeats count. From {0}, {0}, {1} against a single {0}, one {0} and the {1} are left, which
    // reads "{0} {1}".
    std::ranges::set_difference(from, to, std::back_inserter(lacking));
    return fmt::format("{}", fmt::join(lacking, " "));
}

// Why no player reads a file of the language, or nothing when the game asks for it.
std::optional<std::string> UnreadLanguage(const std::string& name) {
    // The name has to parse as a Language value; Debug parses but is refused with the unknown
    // ones.
    const std::optional<Language> language = ParseEnum<Language>(name);
    if (!language || *language == Language::Debug)
        return fmt::format("\"{}\" is no language that the game asks for, so no player ever reads it", name);
    if (*language == PackLanguage)
        return fmt::format("{} is the language that the sheets themselves are written in", name);
    return std::nullopt;
}

// Checks one translated sheet of one context. It keeps references to the findings and the context,
// so it must not outlive them; CheckLanguages uses each instance for a single Run.
class TranslationCheck {
public:
    // The file name is built from the members and not from the parameters, which have been moved
    // from by then. Members are set in the order of their declaration, so _type and _language must
    // stay declared ahead of _file.
    TranslationCheck(Findings& findings, const PackContext& context, std::string type, std::string language)
        : _findings(findings), _context(context), _type(std::move(type)), _language(std::move(language)),
          _file(fmt::format("data/{}/{}.{}.json", context.Key, _type, _language)) {}

    // The steps go from the whole file to its details, and each failure ends the run. A file that
    // cannot be used at all thus gives one finding and not one for each row.
    void Run(const server::ContentPack::Translation& translation) {
        if (!IsLanguageOfTheGame()) return;
        const SheetFile* original = _context.Sheets.Find(_type);
        if (!original) {
            // The place is empty because the finding concerns the file as a whole.
            Add("", fmt::format("the context has no {} of its own to translate, so nothing in it is ever read", _type));
            return;
        }
        const std::optional<JsonValue> written = JsonValue::TryParse(translation.Written.Text);
        if (!written) {
            Add("", fmt::format("is no JSON, so players of {} read every text of {} untranslated", _language,
                                original->File));
            return;
        }
        // Two texts are involved: Served must load as a sheet, while Written is what gets compared
        // with the original row by row.
        if (!IsReadable(translation.Served)) return;
        // The rows point into original->Json and the local value in written, and both live until
        // the comparison returns.
        CompareRows(*original, RowsOf(original->Json), RowsOf(*written));
    }

private:
    bool IsLanguageOfTheGame() {
        const std::optional<std::string> unread = UnreadLanguage(_language);
        if (unread) Add("", *unread);
        return !unread;
    }

    // What a player of the language is served must still be a sheet that the game can read.
    bool IsReadable(const server::ContentPack::Sheet& served) {
        const DefinitionType* type = GameSheets().Find(_type);
        if (!type || type->Shape == SheetShape::None) return true; // the original is reported already
        try {
            // The result is thrown away; what counts is that neither the parsing nor the reading
            // throws. An exception becomes a finding, so one bad sheet does not stop the other
            // checks.
            type->ReadSheet(JsonValue::Parse(served.Text));
            return true;
        } catch (const std::exception& failure) {
            Add("", fmt::format("the game cannot read the sheet that it makes, and players of {} lose the whole "
                                "table: {}",
                                _language, failure.what()));
            return false;
        }
    }

    // Two passes are needed. The first finds originals without a translation and compares the
    // rest, and the second finds translated rows whose id the original does not have.
    void CompareRows(const SheetFile& original, const std::vector<TextRow>& source,
                     const std::vector<TextRow>& translated) {
        for (const TextRow& row : source) {
            const std::string& id = (*row.Row)["Id"].AsString();
            // Matched by id across all tabs, so a translated row in another tab than the original
            // still counts.
            const TextRow* other = RowWithId(translated, id);
            if (!other) {
                // The translated file has no such row to point at, so the place is the original's
                // tab, or empty when the sheet is a plain list.
                Add(row.Tab.empty() ? "" : fmt::format("\"{}\"", row.Tab),
                    fmt::format("\"{}\" has no {} text, so players of {} read it untranslated", id, _language,
                                _language));
                continue;
            }
            CompareTexts(*row.Row, *other);
        }
        for (const TextRow& row : translated) {
            const std::string& id = (*row.Row)["Id"].AsString();
            if (!RowWithId(source, id))
                Add(row.Place, fmt::format("\"{}\" is in no row of {}, so nothing ever shows it", id, original.File));
        }
    }

    // Every text of the row keeps the fixed parts of the original's text in the same member.
    void CompareTexts(const JsonValue& source, const TextRow& translated) {
        for (const auto& [member, value] : source.AsObject()) {
            // Numbers, lists and other values that are not text need no translation. The loop runs
            // over the original's members, so an extra member in the translation is not noticed.
            if (member == "Id" || !value.IsString()) continue;
            const JsonValue* other = translated.Row->Find(member);
            if (!other || !other->IsString()) {
                Add(fmt::format("{}.{}", translated.Place, member),
                    fmt::format("has no text, so players of {} read none", _language));
                continue;
            }
            const std::vector<std::string> expected = FixedParts(value.AsString());
            const std::vector<std::string> found = FixedParts(other->AsString());
            if (expected == found) continue;
            // Never left empty, since two sorted lists that differ have a part that one of them
            // lacks. For "{0} of {1}" translated with {0} and {2}, the reasons read "lacks {1} and
            // adds {2}".
            std::vector<std::string> reasons;
            if (const std::string lost = Difference(expected, found); !lost.empty())
                reasons.push_back(fmt::format("lacks {}", lost));
            if (const std::string added = Difference(found, expected); !added.empty())
                reasons.push_back(fmt::format("adds {}", added));
            Add(fmt::format("{}.{}", translated.Place, member),
                fmt::format("{} of the original text: what the game fills in, its markup and its line breaks stay as "
                            "they are, or a value or a style is lost and the text may fail to show",
                            fmt::join(reasons, " and ")));
        }
    }

    void Add(std::string place, std::string message) { _findings.Add(_file, std::move(place), std::move(message)); }

    Findings& _findings;
    const PackContext& _context;
    std::string _type;
    std::string _language;
    std::string _file;
};

// The loading tips of each context in a language, which the game shows as they are, before any text has loaded.
void CheckContextTranslation(const Pack& pack, const std::string& language, const std::string& text,
                             Findings& findings) {
    const std::string file = fmt::format("data/contexts.{}.json", language);
    // As in TranslationCheck, a language that the game does not ask for ends the check before its
    // text is parsed.
    if (const std::optional<std::string> unread = UnreadLanguage(language)) {
        findings.Add(file, "", *unread);
        return;
    }
    const std::optional<JsonValue> rows = JsonValue::TryParse(text);
    if (!rows || !rows->IsArray()) {
        findings.Add(
            file, "",
            fmt::format("is no list of contexts, so players of {} read every loading tip untranslated", language));
        return;
    }
    // Finds the translated row of a context by its id. Rows that are no objects or have no text id
    // are skipped, so it copes with the same broken rows that the next loop reports.
    const auto rowOf = [&](const std::string& id) -> const JsonValue* {
        for (const JsonValue& row : rows->AsArray()) {
            const JsonValue* key = row.IsObject() ? row.Find("Id") : nullptr;
            if (key && key->IsString() && key->AsString() == id) return &row;
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < rows->Size(); ++i) {
        const JsonValue& row = rows->AsArray()[i];
        const JsonValue* key = row.IsObject() ? row.Find("Id") : nullptr;
        // A row without a usable id and a row with an unknown one get the same finding. The tests
        // run in this order because AsString is read only once the key is known to be text.
        if (!key || !key->IsString() || !pack.Find(key->AsString()))
            findings.Add(file, fmt::format("[{}]", i), fmt::format("names no context of {}", Pack::ContextsFile));
    }
    for (const PackContext& context : pack.Contexts) {
        const JsonValue* tips = context.Json.IsObject() ? context.Json.Find("LoadingTips") : nullptr;
        // A context without tips of its own has nothing to translate, so nothing is asked of the
        // file.
        if (!tips || !tips->IsArray() || tips->Size() == 0) continue;
        const JsonValue* row = rowOf(context.Key);
        const JsonValue* translated = row ? row->Find("LoadingTips") : nullptr;
        // The size test is needed because all_of is true for an empty list. The number of tips is
        // not compared, so one translated text is enough where the original has five.
        const bool complete = translated && translated->IsArray() && translated->Size() > 0 &&
                              std::ranges::all_of(translated->AsArray(), &JsonValue::IsString);
        if (!complete)
            findings.Add(
                file, fmt::format("\"{}\"", context.Key),
                fmt::format("has no {} loading tips, so players of {} read them untranslated", language, language));
    }
}

// Whether a sheet of texts holds any text, in any of its tabs.
bool HoldsTexts(const std::string& text) {
    const std::optional<JsonValue> sheet = JsonValue::TryParse(text);
    // Text that does not parse, or is not an object of tabs, counts as holding no texts.
    if (!sheet || !sheet->IsObject()) return false;
    for (const auto& [tab, rows] : sheet->AsObject())
        if (rows.IsArray() && rows.Size() > 0) return true;
    return false;
}

// The language form offers each language that the game speaks as available, whatever the pack holds, so every
// context with texts of its own has them in that language.
void CheckOfferedLanguages(const Pack& pack, Findings& findings) {
    // This and the loop work on pack.Served without testing it, which relies on the caller having
    // done so.
    const std::string type(StaticDataContext::ClassToType<LocalizationDefinition>());
    for (const LocalizationCode code : EnumValues<LocalizationCode>()) {
        const std::optional<Language> language = ShippedLanguage(code);
        // Codes for which ShippedLanguage gives nothing are skipped, as is the language of the
        // sheets, which needs no translated file.
        if (!language || *language == PackLanguage) continue;
        const std::string name(EnumName(*language));
        for (const server::ContentPack::Context& context : pack.Served->Contexts()) {
            const auto own = context.Sheets.find(type);
            // A context without the sheet, or with nothing but empty tabs in it, needs no
            // translation.
            if (own == context.Sheets.end() || !HoldsTexts(own->second.Text)) continue;
            const auto translated = context.Translations.find(name);
            // Only the presence of the file is tested here; its content is the work of
            // TranslationCheck.
            if (translated != context.Translations.end() && translated->second.contains(type)) continue;
            findings.Add(fmt::format("data/{}/{}.{}.json", context.Id, type, name), "",
                         fmt::format("is missing, yet the language form offers {}: players who choose it read every "
                                     "text of {} in English",
                                     name, context.Id));
        }
    }
}

} // namespace

void CheckLanguages(const Pack& pack, Findings& findings) {
    // Every check below reads the served pack, so without one there is nothing to compare.
    if (!pack.Served) return;
    // Languages that have at least one translated sheet, used at the end to ask for their loading
    // tips.
    std::set<std::string, std::less<>> shipped;
    for (const server::ContentPack::Context& source : pack.Served->Contexts()) {
        const PackContext* context = pack.Find(source.Id);
        if (!context) continue;
        for (const auto& [language, sheets] : source.Translations) {
            // Names that the game does not ask for stay out, so a misspelt language is reported
            // for its sheet and not a second time for missing loading tips.
            if (!UnreadLanguage(language)) shipped.insert(language);
            for (const auto& [type, translation] : sheets)
                TranslationCheck(findings, *context, type, language).Run(translation);
        }
    }
    CheckOfferedLanguages(pack, findings);
    const auto& contexts = pack.Served->ContextTranslations();
    for (const auto& [language, text] : contexts) CheckContextTranslation(pack, language, text, findings);
    // Asks for the tips file of each language that has translated sheets. The files that do exist
    // were checked just above, so a language gets either those findings or this one.
    for (const std::string& language : shipped) {
        if (!contexts.contains(language))
            findings.Add(fmt::format("data/contexts.{}.json", language), "",
                         fmt::format("is missing, so players of {} read every loading tip untranslated", language));
    }
}

} // namespace vallowyn::lint
