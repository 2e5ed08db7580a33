#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vallowyn {

// Keeps a linked shader program between starts, in the graphics driver's own form. Compiling shaders from their
// source wakes the driver's whole compiler, which then holds about 7 MB for the life of the process; a program read
// back skips it.
//
// A program is found by a key of its sources and of the driver's name and version, so that changed shaders or another
// driver compile afresh. A file that is cut short, of another format or whose bytes do not match their checksum is no
// program; the driver checks what it reads once more and may still refuse it. A cache that cannot be read or written
// costs only the compiling.
class ProgramCache {
public:
    // The driver's format and its bytes, as glGetProgramBinary gives them.
    struct Binary {
        std::uint32_t Format = 0;
        std::string Bytes;
    };

    // An empty path keeps nothing.
    explicit ProgramCache(std::filesystem::path file) : _file(std::move(file)) {}

    bool IsKept() const { return !_file.empty(); }

    // The key of these sources for this driver.
    static std::uint64_t KeyOf(std::initializer_list<std::string_view> parts);

    std::optional<Binary> Read(std::uint64_t key) const;
    void Write(std::uint64_t key, const Binary& binary) const;

private:
    std::filesystem::path _file;
};

} // namespace vallowyn
