/*
 * Reads and writes JSON files, with writing funnelled through SaveSerialized, which replaces the
 * file atomically and hands the text back. The local variant makes the folder before it delegates,
 * and the remote one throws from every operation.
 */
#include "core/staticdata/DataSource.h"

#include <stdexcept>

#include <fcntl.h>

#include "base/io/Files.h"

namespace vallowyn {
namespace {

// The path is made absolute first because a bare name such as "a.json" has an empty parent, which
// create_directories cannot make.
void MakeFolderOf(const std::filesystem::path& file) {
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
}

} // namespace

// The file is written before the task exists, so a failure is thrown from this call and not from
// awaiting the task.
Task<std::string> JsonDataSource::SaveAsync(const JsonValue& data, const std::filesystem::path& path) {
    return CompletedTask(SaveSerialized(data.Dump(), path));
}

std::string JsonDataSource::Save(const JsonValue& data, const std::filesystem::path& path) {
    return SaveSerialized(data.Dump(), path);
}

std::string JsonDataSource::SaveSerialized(std::string text, const std::filesystem::path& path) {
    WriteFileAtomically(path, text);
    return text;
}

JsonValue JsonDataSource::Load(const std::filesystem::path& path) const {
    return JsonValue::Parse(FileDescriptor(path, O_RDONLY).ReadAll());
}

bool JsonDataSource::HasData(const std::filesystem::path& path) const {
    return std::filesystem::is_regular_file(path);
}

JsonValue JsonDataSource::LoadFromResource(const std::string& name) const {
    return Load(_resourceFolder / (name + ".json"));
}

// The text comes from the base class and is therefore compact, unlike that of Save.
Task<std::string> LocalStaticDataSource::SaveAsync(const JsonValue& data, const std::filesystem::path& path) {
    MakeFolderOf(path);
    return JsonDataSource::SaveAsync(data, path);
}

std::string LocalStaticDataSource::Save(const JsonValue& data, const std::filesystem::path& path) {
    MakeFolderOf(path);
    return SaveSerialized(data.Dump(JsonFormatting::Indented), path);
}

void RemoteStaticDataSource::Refuse() {
    throw std::logic_error("Remote static data cannot be reached as files.");
}

} // namespace vallowyn
