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

    struct Context {
        std::string Id;
        std::string Definition; // The JSON that the login lists, less the manifests.
        bool IsDefault = false;
        std::map<std::string, Sheet, std::less<>> Sheets; // By definition type.
    };

    // Reads `data/contexts.json` and `data/<context>/<Type>.json` below the content folder. Its event times are
    // relative. Throws std::runtime_error, naming the file at fault.
    static std::shared_ptr<ContentPack> Load(const std::filesystem::path& contentFolder);

    // The pack that comes with the programs of a folder: the nearest `content` in or above it, as in a source tree,
    // or `share/vallowyn/content` beside an installed `bin`. Throws std::runtime_error when there is none.
    static std::filesystem::path FolderBeside(const std::filesystem::path& programFolder);

    // Adds the context that a JSON object with an "Id" defines, or redefines it and keeps its sheets.
    void SetContext(std::string_view definition);

    // Adds or replaces a sheet. A context that is not there yet is added with nothing but its id.
    void SetSheet(const std::string& context, const std::string& type, std::string text);

    const std::vector<Context>& Contexts() const { return _contexts; }

    // The sheet that the context itself holds, or null.
    const Sheet* Find(std::string_view context, std::string_view type) const;

    // Whether events give their times in seconds from a day that the server picks, and not as dates.
    bool RelativeEventTimes = false;

private:
    Context& Ensure(const std::string& id);

    std::vector<Context> _contexts;
};

} // namespace vallowyn::server
