#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole files. A failure throws std::system_error, which names the file.
namespace vallowyn {

// Nothing when there is no such file.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Whenever the program or the machine stops, the file is either wholly old or wholly new. Only its owner may read it.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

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

    std::string ReadAll() const;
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
