/*
 * Keeps a player's named files either in a locked folder on disk or in a map in memory, chosen by
 * whether the folder path is empty. Each file operation branches on that choice. The folder
 * constructor takes the lock and keeps it in a member, so the profile's lifetime is also the
 * lock's. Setting a damaged file aside builds on the lookup and the rename, and so works the same
 * way in both modes.
 */
#include "sdk/local/Profile.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>

#include "base/Log.h"

namespace vallowyn {
namespace {

// A relative path in one of these variables is invalid, and counts as not set.
std::optional<std::filesystem::path> FolderFromEnvironment(const char* variable) {
    const char* const value = std::getenv(variable);
    // An empty value starts with the terminating zero, so it fails the slash test like a relative
    // path.
    if (!value || value[0] != '/') return std::nullopt;
    return value;
}

} // namespace

Profile::Profile(const std::filesystem::path& folder) : _folder(std::filesystem::absolute(folder)) {
    bool isLocked = false;
    try {
        // True only when the folder was newly made, so a folder that already existed keeps the
        // permissions its user gave it.
        if (std::filesystem::create_directories(_folder)) {
            std::filesystem::permissions(_folder, std::filesystem::perms::owner_all);
        }
        isLocked = _lock.emplace(_folder / "lock", O_RDWR | O_CREAT).TryLock();
    } catch (const std::system_error& failure) {
        throw std::runtime_error(
            fmt::format("The profile {} cannot be used: {}.", _folder.string(), failure.code().message()));
    }
    if (!isLocked) throw ProfileInUse(fmt::format("The profile {} is in use by another game.", _folder.string()));
}

std::filesystem::path Profile::DefaultFolder() {
    // The first variable wins: "/data" gives "/data/vallowyn", and without it a home of
    // "/home/player" gives "/home/player/.local/share/vallowyn".
    if (const auto data = FolderFromEnvironment("XDG_DATA_HOME")) return *data / "vallowyn";
    if (const auto home = FolderFromEnvironment("HOME")) return *home / ".local/share/vallowyn";
    throw std::runtime_error("There is no home folder to keep the profile in. Name a folder with --profile.");
}

bool Profile::Contains(const std::string& name) const {
    return IsInMemory() ? _memory.contains(name) : std::filesystem::exists(_folder / name);
}

std::optional<std::string> Profile::Read(const std::string& name) const {
    if (!IsInMemory()) return ReadFile(_folder / name);
    return Contains(name) ? std::optional(_memory.at(name)) : std::nullopt;
}

std::size_t Profile::SizeOf(const std::string& name) const {
    // Both lookups below throw for a missing name, so absence is settled first and counts as zero
    // bytes.
    if (!Contains(name)) return 0;
    return IsInMemory() ? _memory.at(name).size() : std::filesystem::file_size(_folder / name);
}

void Profile::Write(const std::string& name, std::string_view bytes) {
    if (IsInMemory()) {
        _memory[name] = bytes;
    } else {
        WriteFileAtomically(_folder / name, bytes);
    }
}

void Profile::Append(const std::string& name, std::string_view bytes) {
    if (IsInMemory()) {
        _memory[name] += bytes;
    } else {
        AppendToFile(_folder / name, bytes);
    }
}

void Profile::Rename(const std::string& name, const std::string& newName) {
    if (IsInMemory()) {
        // A missing source throws here, as it does on disk, and an existing target is overwritten
        // in both modes.
        _memory[newName] = std::move(_memory.at(name));
        _memory.erase(name);
    } else {
        std::filesystem::rename(_folder / name, _folder / newName);
    }
}

void Profile::Remove(const std::string& name) {
    if (IsInMemory()) {
        _memory.erase(name);
    } else {
        std::filesystem::remove(_folder / name);
    }
}

void Profile::SetAside(const std::string& name) {
    std::string newName = name + ".damaged";
    // A rename would overwrite an earlier damaged copy, so a free name is sought first:
    // "a.json.damaged", then "a.json.damaged-2", then "a.json.damaged-3".
    for (int number = 2; Contains(newName); ++number) newName = fmt::format("{}.damaged-{}", name, number);
    Rename(name, newName);
    LogWarning(fmt::format("The profile's file {} is damaged, and was set aside as {}.", name, newName));
}

} // namespace vallowyn
