/*
 * Builds the pack of contexts and sheets from a content folder or from single calls, and looks
 * sheets up in it. Load sets a context's definition, then its sheets, then the translations over
 * them, and last the translated lists of contexts, because the later steps work on what the
 * earlier ones have stored. SetContext, SetSheet and SetTranslation get their context from Ensure,
 * which adds it if need be, while SetContextTranslation skips a context that is not there.
 * Translations are merged when they are set, so the lookups only search and hand out pointers or
 * references into the pack.
 */
#include "server/ContentPack.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "server/support/Json.h"
#include "server/support/Secrets.h"

namespace vallowyn::server {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

using Document = nlohmann::ordered_json;

// The rows of a sheet, whether it is one list of rows or tabs of them.
template <class Visit>
void ForEachRow(Document& sheet, const Visit& visit) {
    // Anything that is no array, and a row without a text "Id", is passed over, so a visitor may
    // read the id as a string without checking.
    const auto visitRows = [&](Document& rows) {
        if (!rows.is_array()) return;
        for (Document& row : rows)
            if (row.is_object() && row.contains("Id") && row["Id"].is_string()) visit(row);
    };
    if (sheet.is_array()) visitRows(sheet);
    if (sheet.is_object())
        for (Document& tab : sheet) visitRows(tab);
}

// The sheet with each row that the translation holds in place of the row of the same id. A translation that is no
// JSON changes nothing: the checker names it.
std::string Translate(const std::string& sheet, const std::string& translation) {
    // With exceptions turned off, a failed parse gives a discarded value. The ordered type keeps
    // the members in the sheet's own order when it is dumped again.
    Document served = Document::parse(sheet, nullptr, false);
    Document translated = Document::parse(translation, nullptr, false);
    if (served.is_discarded() || translated.is_discarded()) return sheet;

    std::map<std::string, Document*, std::less<>> rows;
    // The map points into `translated`, which has to outlive it. Of two rows with the same id,
    // emplace keeps the first.
    ForEachRow(translated, [&](Document& row) { rows.emplace(row["Id"].get<std::string>(), &row); });
    // A row is replaced whole: {"Id":"a","Name":"x","Cost":5} under {"Id":"a","Name":"y"} is
    // served without Cost, so a translated row has to carry all its members. Translated rows whose
    // id the sheet lacks are not added.
    ForEachRow(served, [&](Document& row) {
        if (const auto found = rows.find(row["Id"].get<std::string>()); found != rows.end()) row = *found->second;
    });
    return served.dump();
}

} // namespace

std::shared_ptr<ContentPack> ContentPack::Load(const std::filesystem::path& contentFolder) {
    const auto list = contentFolder / "data" / "contexts.json";
    const Json definitions = Json::parse(ReadFile(list), nullptr, false);
    const auto hasId = [](const Json& definition) { return Loosely(definition, "Id").is_string(); };
    // Text that did not parse is no array either, so it is refused here too. An empty list passes
    // and gives a pack without contexts.
    if (!definitions.is_array() || !std::all_of(definitions.begin(), definitions.end(), hasId))
        throw std::runtime_error(list.string() + " is not a list of contexts, each with an Id");

    auto pack = std::make_shared<ContentPack>();
    pack->RelativeEventTimes = true;
    for (const Json& definition : definitions) {
        pack->SetContext(definition.dump());
        const auto id = Loosely(definition, "Id").get<std::string>();
        // A translation is read over its sheet, so the sheets come first.
        std::vector<std::pair<std::string, std::filesystem::path>> translations;
        // A context without a folder ends the load: the iterator throws filesystem_error, which is
        // a std::runtime_error as well.
        for (const auto& file : std::filesystem::directory_iterator(contentFolder / "data" / id)) {
            if (file.path().extension() != ".json") continue;
            const std::string name = file.path().stem();
            if (name.find('.') == std::string::npos) {
                pack->SetSheet(id, name, ReadFile(file.path()));
            } else {
                translations.emplace_back(name, file.path());
            }
        }
        for (const auto& [name, path] : translations) {
            // The first dot divides the name: "Item.de" is type "Item" in "de", and "Item.pt.BR"
            // is "Item" in "pt.BR".
            const std::size_t dot = name.find('.');
            pack->SetTranslation(id, name.substr(0, dot), name.substr(dot + 1), ReadFile(path));
        }
    }
    // This waits until all contexts are set, as a translated row for an unknown context is
    // dropped. The stem "contexts.de" gives "de"; plain "contexts" lacks the dot and is not taken.
    for (const auto& file : std::filesystem::directory_iterator(contentFolder / "data")) {
        const std::string name = file.path().stem();
        if (file.path().extension() == ".json" && name.starts_with("contexts."))
            pack->SetContextTranslation(name.substr(name.find('.') + 1), ReadFile(file.path()));
    }
    return pack;
}

std::filesystem::path ContentPack::FolderBeside(const std::filesystem::path& programFolder) {
    const std::filesystem::path start = std::filesystem::weakly_canonical(programFolder);
    // From /opt/game/bin this tries /opt/game/bin, /opt/game, /opt and /, in each first `content`
    // and then the share folder. A candidate counts only if it holds `templates`.
    for (std::filesystem::path folder = start;; folder = folder.parent_path()) {
        for (const auto& candidate : {folder / "content", folder / "share" / "vallowyn" / "content"})
            if (std::filesystem::is_directory(candidate / "templates")) return candidate;
        // Only the root has no relative part, and it has been tried by now. Its parent is itself,
        // so without this the loop would not end.
        if (!folder.has_relative_path()) break;
    }
    throw std::runtime_error("Vallowyn found no content folder in or above " + start.string());
}

void ContentPack::SetContext(std::string_view definition) {
    const Json parsed = Json::parse(definition);
    Context& context = Ensure(Loosely(parsed, "Id").get<std::string>());
    context.Definition = definition;
    // Only a JSON true counts; 1 or "true" leaves the flag false.
    context.IsDefault = Loosely(parsed, "IsDefaultContext") == true;
}

void ContentPack::SetSheet(const std::string& context, const std::string& type, std::string text) {
    // The digest is taken before the text is moved away. Translations already laid over an older
    // text are not merged again, so set them after their sheet.
    std::string hash = Digest(text);
    Ensure(context).Sheets[type] = {std::move(text), std::move(hash)};
}

void ContentPack::SetTranslation(const std::string& context, const std::string& type, const std::string& language,
                                 std::string text) {
    Context& owner = Ensure(context);
    const auto sheet = owner.Sheets.find(type);
    // Without a sheet of that type, the translation is served as written. The two texts are hashed
    // apart, since the merged one usually differs from the file.
    std::string served = sheet == owner.Sheets.end() ? text : Translate(sheet->second.Text, text);
    std::string writtenHash = Digest(text);
    std::string servedHash = Digest(served);
    owner.Translations[language][type] = {{std::move(text), std::move(writtenHash)},
                                          {std::move(served), std::move(servedHash)}};
}

const ContentPack::Sheet* ContentPack::Context::Translated(std::string_view type, std::string_view language) const {
    const auto sheets = Translations.find(language);
    if (sheets == Translations.end()) return nullptr;
    const auto translation = sheets->second.find(type);
    return translation == sheets->second.end() ? nullptr : &translation->second.Served;
}

const std::string& ContentPack::Context::DefinitionIn(std::string_view language) const {
    // A language without an entry falls back to the context's own definition, so the caller always
    // gets one.
    const auto translated = TranslatedDefinitions.find(language);
    return translated == TranslatedDefinitions.end() ? Definition : translated->second;
}

// A list that is no JSON, or a row that names no context, changes nothing: the checker names them.
void ContentPack::SetContextTranslation(const std::string& language, std::string text) {
    const Json rows = Json::parse(text, nullptr, false);
    // Kept even if it did not parse, and moved only after the parse above has read it.
    _contextTranslations[language] = std::move(text);
    if (!rows.is_array()) return;
    for (const Json& row : rows) {
        const Json& id = Loosely(row, "Id");
        if (!id.is_string()) continue;
        const auto context = std::ranges::find(_contexts, id.get<std::string>(), &Context::Id);
        if (context == _contexts.end()) continue;
        // Each row starts from the untranslated definition, so a second row for the same context
        // replaces the first one's result. Members are swapped whole: a list of tips is not merged
        // with the old one.
        Json definition = Json::parse(context->Definition);
        for (auto member = row.begin(); member != row.end(); ++member)
            if (member.key() != "Id") definition[member.key()] = member.value();
        context->TranslatedDefinitions[language] = definition.dump();
    }
}

const ContentPack::Sheet* ContentPack::Find(std::string_view context, std::string_view type) const {
    const auto owner = std::ranges::find(_contexts, context, &Context::Id);
    if (owner == _contexts.end()) return nullptr;
    const auto sheet = owner->Sheets.find(type);
    return sheet == owner->Sheets.end() ? nullptr : &sheet->second;
}

const ContentPack::Sheet* ContentPack::FindTranslated(std::string_view context, std::string_view type,
                                                      std::string_view language) const {
    const auto owner = std::ranges::find(_contexts, context, &Context::Id);
    return owner == _contexts.end() ? nullptr : owner->Translated(type, language);
}

ContentPack::Context& ContentPack::Ensure(const std::string& id) {
    // The reference holds until another context is added, which may move the vector's elements. A
    // new context is defined as {"Id": id}, so that its definition is an object that translations
    // can be laid over.
    const auto known = std::ranges::find(_contexts, id, &Context::Id);
    if (known != _contexts.end()) return *known;
    return _contexts.emplace_back(Context{.Id = id, .Definition = Json{{"Id", id}}.dump()});
}

} // namespace vallowyn::server
