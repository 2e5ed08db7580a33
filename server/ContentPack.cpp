#include "server/ContentPack.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

} // namespace

std::shared_ptr<ContentPack> ContentPack::Load(const std::filesystem::path& contentFolder) {
    const auto list = contentFolder / "data" / "contexts.json";
    const Json definitions = Json::parse(ReadFile(list), nullptr, false);
    const auto hasId = [](const Json& definition) { return Loosely(definition, "Id").is_string(); };
    if (!definitions.is_array() || !std::all_of(definitions.begin(), definitions.end(), hasId))
        throw std::runtime_error(list.string() + " is not a list of contexts, each with an Id");

    auto pack = std::make_shared<ContentPack>();
    pack->RelativeEventTimes = true;
    for (const Json& definition : definitions) {
        pack->SetContext(definition.dump());
        const auto id = Loosely(definition, "Id").get<std::string>();
        for (const auto& file : std::filesystem::directory_iterator(contentFolder / "data" / id))
            if (file.path().extension() == ".json") pack->SetSheet(id, file.path().stem(), ReadFile(file.path()));
    }
    return pack;
}

std::filesystem::path ContentPack::FolderBeside(const std::filesystem::path& programFolder) {
    const std::filesystem::path start = std::filesystem::weakly_canonical(programFolder);
    for (std::filesystem::path folder = start;; folder = folder.parent_path()) {
        for (const auto& candidate : {folder / "content", folder / "share" / "vallowyn" / "content"})
            if (std::filesystem::is_directory(candidate / "templates")) return candidate;
        if (!folder.has_relative_path()) break;
    }
    throw std::runtime_error("Vallowyn found no content folder in or above " + start.string());
}

void ContentPack::SetContext(std::string_view definition) {
    const Json parsed = Json::parse(definition);
    Context& context = Ensure(Loosely(parsed, "Id").get<std::string>());
    context.Definition = definition;
    context.IsDefault = Loosely(parsed, "IsDefaultContext") == true;
}

void ContentPack::SetSheet(const std::string& context, const std::string& type, std::string text) {
    std::string hash = Digest(text);
    Ensure(context).Sheets[type] = {std::move(text), std::move(hash)};
}

const ContentPack::Sheet* ContentPack::Find(std::string_view context, std::string_view type) const {
    const auto owner = std::ranges::find(_contexts, context, &Context::Id);
    if (owner == _contexts.end()) return nullptr;
    const auto sheet = owner->Sheets.find(type);
    return sheet == owner->Sheets.end() ? nullptr : &sheet->second;
}

ContentPack::Context& ContentPack::Ensure(const std::string& id) {
    const auto known = std::ranges::find(_contexts, id, &Context::Id);
    if (known != _contexts.end()) return *known;
    return _contexts.emplace_back(Context{.Id = id, .Definition = Json{{"Id", id}}.dump()});
}

} // namespace vallowyn::server
