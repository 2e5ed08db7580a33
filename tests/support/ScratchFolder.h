#pragma once

#include <filesystem>
#include <string_view>

namespace vallowyn {

// An empty folder of a test's own, which is removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Creates a file, and the folders on the way to it. Returns its whole path.
    std::filesystem::path Write(const std::filesystem::path& file, std::string_view bytes) const;

private:
    std::filesystem::path _path;
};

} // namespace vallowyn
