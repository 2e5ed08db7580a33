#include "base/io/Files.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vallowyn {
namespace {

// What a file that grows while it is read is read by, beyond what its length said.
constexpr std::size_t ReadChunkBytes = 16384;

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    return FileDescriptor(path, O_RDONLY).ReadAll();
}

std::optional<std::string> ReadAfterHeader(const std::filesystem::path& path, std::span<std::byte> header) {
    try {
        if (!std::filesystem::exists(path)) return std::nullopt;
        const FileDescriptor file(path, O_RDONLY);
        if (file.ReadInto(header) != header.size()) return std::nullopt;
        return file.ReadAll();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path draftPath = path.string() + ".new";
    const FileDescriptor draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
    try {
        draft.Write(bytes);
        draft.WaitForDisk();
    } catch (const std::system_error&) {
        // A draft cut short by a full disk would only take room that the next try needs.
        std::error_code ignored;
        std::filesystem::remove(draftPath, ignored);
        throw;
    }

    // The new name is part of the folder, so it lasts only once that is on the disk too.
    std::filesystem::rename(draftPath, path);
    FileDescriptor(std::filesystem::absolute(path).parent_path(), O_RDONLY | O_DIRECTORY).WaitForDisk();
}

void WriteCacheFile(const std::filesystem::path& path, std::span<const std::byte> header, std::string_view body) {
    const std::filesystem::path draftPath = path.string() + ".new";
    try {
        std::filesystem::create_directories(path.parent_path());
        {
            const FileDescriptor draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
            draft.Write({reinterpret_cast<const char*>(header.data()), header.size()});
            draft.Write(body);
        }
        std::filesystem::rename(draftPath, path);
    } catch (const std::system_error&) {
        std::error_code ignored;
        std::filesystem::remove(draftPath, ignored);
        throw;
    }
}

void AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor(path, O_WRONLY | O_CREAT | O_APPEND).Write(bytes);
}

FileDescriptor::FileDescriptor(std::filesystem::path path, int flags)
    : _path(std::move(path)), _descriptor(::open(_path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (_descriptor < 0) Fail("open");
}

FileDescriptor::~FileDescriptor() {
    ::close(_descriptor);
}

// Sized from the file's length, so that a large file is read straight into place rather than copied each time that its
// buffer grows. A file that grows meanwhile is read to its end all the same.
std::string FileDescriptor::ReadAll() const {
    struct stat status{};
    const off_t at = ::lseek(_descriptor, 0, SEEK_CUR);
    const std::size_t expected = ::fstat(_descriptor, &status) == 0 && at >= 0 && status.st_size > at
                                     ? static_cast<std::size_t>(status.st_size - at)
                                     : 0;
    // One byte more than expected, so that the read which finds the end needs no room of its own.
    std::string bytes(expected + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        filled += ReadInto(std::as_writable_bytes(std::span(bytes)).subspan(filled));
        if (filled < bytes.size()) break;
        bytes.resize(bytes.size() * 2 + ReadChunkBytes);
    }
    bytes.resize(filled);
    return bytes;
}

std::size_t FileDescriptor::ReadInto(std::span<std::byte> bytes) const {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(_descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) Fail("read");
        if (count > 0) filled += static_cast<std::size_t>(count);
    }
    return filled;
}

void FileDescriptor::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = ::write(_descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) Fail("write");
        if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void FileDescriptor::WaitForDisk() const {
    // Some file systems cannot be asked to, which is no reason to refuse to write there.
    if (::fsync(_descriptor) != 0 && errno != EINVAL) Fail("write");
}

bool FileDescriptor::TryLock() const {
    if (::flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) Fail("lock");
    return false;
}

void FileDescriptor::Fail(const char* action) const {
    const int reason = errno;
    throw std::system_error(reason, std::generic_category(), fmt::format("Cannot {} {}", action, _path.string()));
}

} // namespace vallowyn
