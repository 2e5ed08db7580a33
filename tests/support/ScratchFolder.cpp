/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it on
 * destruction.
 */
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <fstream>

namespace vallowyn {

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "vallowyn-XXXXXX";
    // Replaces the X's in place, so the name must be a writable string.
    if (!mkdtemp(name.data())) throw std::runtime_error("No scratch folder could be made.");
    _path = name;
}

ScratchFolder::~ScratchFolder() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::filesystem::path& file, std::string_view bytes) const {
    const std::filesystem::path path = _path / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace vallowyn
