#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/io/Files.h"
#include "base/json/Serialization.h"

namespace vallowyn {

// Another game has the profile open. The message is fit to show to the player.
class ProfileInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The files of one player on this machine: a folder that one game at a time may use, or, for tests, memory alone.
// A failure of the disk throws std::system_error.
class Profile {
public:
    Profile() = default;
    // Makes the folder if need be, and holds its lock until this is destroyed. Throws ProfileInUse, or a
    // std::runtime_error that names the folder if it cannot be made or written to.
    explicit Profile(const std::filesystem::path& folder);

    // "vallowyn" in the user's data folder.
    static std::filesystem::path DefaultFolder();

    // Empty for a profile in memory.
    const std::filesystem::path& Folder() const { return _folder; }

    std::optional<std::string> Read(const std::string& name) const;
    std::size_t SizeOf(const std::string& name) const;
    // The file is replaced as a whole or not at all.
    void Write(const std::string& name, std::string_view bytes);
    void Append(const std::string& name, std::string_view bytes);
    void Rename(const std::string& name, const std::string& newName);
    // A file that is not there is no failure.
    void Remove(const std::string& name);

    // Moves a damaged file out of the way, with a warning, and keeps it for whoever wants to mend it.
    void SetAside(const std::string& name);

    // A record kept as JSON. One that is missing or damaged starts afresh.
    template <class Record>
    Record ReadRecord(const std::string& name) {
        const std::optional<std::string> text = Read(name);
        try {
            if (text) return FromJson<Record>(*text);
        } catch (const JsonError&) {
            SetAside(name);
        }
        return Record();
    }

private:
    bool IsInMemory() const { return _folder.empty(); }
    bool Contains(const std::string& name) const;

    std::filesystem::path _folder;
    std::optional<FileDescriptor> _lock;
    std::map<std::string, std::string> _memory;
};

} // namespace vallowyn
