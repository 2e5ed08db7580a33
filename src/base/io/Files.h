#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Whole files. A failure throws std::system_error, which names the file.
namespace vallowyn {

// Nothing when there is no such file.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// What a file of the game's caches holds after its header, a record of this machine's own layout, which is copied into
// `header`. Nothing when the file is missing, cannot be read or is shorter than its header: to a cache, all of these
// are only a reason to make the thing again.
std::optional<std::string> ReadAfterHeader(const std::filesystem::path& path, std::span<std::byte> header);

template <class Header>
    requires std::is_trivially_copyable_v<Header>
std::optional<std::string> ReadAfterHeader(const std::filesystem::path& path, Header& header) {
    return ReadAfterHeader(path, std::as_writable_bytes(std::span(&header, 1)));
}

// Whenever the program or the machine stops, the file is either wholly old or wholly new. Only its owner may read it.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Writes a file of the game's caches, its header and then its body, under a draft name that takes the file's place once
// it is whole. It does not wait for the disk: a file lost to a crash is only made again, and a torn one fails the
// checksum that its header holds. Only its owner may read it.
void WriteCacheFile(const std::filesystem::path& path, std::span<const std::byte> header, std::string_view body);

template <class Header>
    requires std::is_trivially_copyable_v<Header>
void WriteCacheFile(const std::filesystem::path& path, const Header& header, std::string_view body) {
    WriteCacheFile(path, std::as_bytes(std::span(&header, 1)), body);
}

// Adds to the end of a file, making it if need be, and does not wait for the disk. Only its owner may read it.
void AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// An open file, closed when this is destroyed and never passed on to another program.
class FileDescriptor {
public:
    // The flags are those of open(2).
    FileDescriptor(std::filesystem::path path, int flags);
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // From where the file stands to its end.
    std::string ReadAll() const;
    // Reads until `bytes` is full or the file ends, and returns how many it read.
    std::size_t ReadInto(std::span<std::byte> bytes) const;
    void Write(std::string_view bytes) const;
    void WaitForDisk() const;

    // False when somebody else has the lock. It is given up with the file, also if the program is killed.
    bool TryLock() const;

private:
    [[noreturn]] void Fail(const char* action) const;

    std::filesystem::path _path;
    int _descriptor;
};

} // namespace vallowyn
