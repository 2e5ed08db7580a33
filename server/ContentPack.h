#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vallowyn::server {

// The game contexts and their sheets. Servers only read a pack, so any number of them can share one.
class ContentPack {
public:
    struct Sheet {
        std::string Text;
        std::string Hash;
    };

    // A sheet in another language. Its rows replace those of the same id, and what it lacks stays as the sheet has
    // it, so that a text not translated yet is read in the pack's own language rather than as its key.
    struct Translation {
        Sheet Written; // the file as it stands
        Sheet Served;  // the sheet with the translated rows in place
    };

    struct Context {
        std::string Id;
        std::string Definition; // The JSON that the login lists, less the manifests.
        bool IsDefault = false;
        std::map<std::string, Sheet, std::less<>> Sheets; // By definition type.
        // The sheets of other languages, by language and then by type.
        std::map<std::string, std::map<std::string, Translation, std::less<>>, std::less<>> Translations;

        // The definition in other languages, by language: the members that the language's list of contexts gives,
        // such as the loading tips, in place of the written ones.
        std::map<std::string, std::string, std::less<>> TranslatedDefinitions;

        // What a player who asks for the language is served in place of the sheet of that type, or null.
        const Sheet* Translated(std::string_view type, std::string_view language) const;
        // The definition that the login lists for a player who asks for the language.
        const std::string& DefinitionIn(std::string_view language) const;
    };

    // Reads `data/contexts.json`, `data/<context>/<Type>.json` and the translations `data/contexts.<language>.json`
    // and `data/<context>/<Type>.<language>.json` below the content folder. Its event times are relative. Throws
    // std::runtime_error, naming the file at fault.
    static std::shared_ptr<ContentPack> Load(const std::filesystem::path& contentFolder);

    // The pack that comes with the programs of a folder: the nearest `content` in or above it, as in a source tree,
    // or `share/vallowyn/content` beside an installed `bin`. Throws std::runtime_error when there is none.
    static std::filesystem::path FolderBeside(const std::filesystem::path& programFolder);

    // Adds the context that a JSON object with an "Id" defines, or redefines it and keeps its sheets.
    void SetContext(std::string_view definition);

    // Adds or replaces a sheet. A context that is not there yet is added with nothing but its id.
    void SetSheet(const std::string& context, const std::string& type, std::string text);

    // Adds or replaces the sheet of a type in a language, over the context's sheet of that type as it stands now.
    void SetTranslation(const std::string& context, const std::string& type, const std::string& language,
                        std::string text);

    // Lays the rows of a list of contexts in another language over the definitions of the contexts of the same id,
    // member by member. The rows are kept as written, by language, for the checker.
    void SetContextTranslation(const std::string& language, std::string text);

    const std::vector<Context>& Contexts() const { return _contexts; }
    // The lists of contexts in other languages as written, by language.
    const std::map<std::string, std::string, std::less<>>& ContextTranslations() const { return _contextTranslations; }

    // The sheet that the context itself holds, or null.
    const Sheet* Find(std::string_view context, std::string_view type) const;
    // What the context serves in place of that sheet to a player who asks for the language, or null.
    const Sheet* FindTranslated(std::string_view context, std::string_view type, std::string_view language) const;

    // Whether events give their times in seconds from a day that the server picks, and not as dates.
    bool RelativeEventTimes = false;

private:
    Context& Ensure(const std::string& id);

    std::vector<Context> _contexts;
    std::map<std::string, std::string, std::less<>> _contextTranslations;
};

} // namespace vallowyn::server
