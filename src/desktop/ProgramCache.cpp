#include "desktop/ProgramCache.h"

#include <array>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/io/Files.h"

namespace vallowyn {
namespace {

// Changes whenever the layout of the file changes, so old files are never read.
constexpr std::array<char, 8> ProgramCacheMagic{'V', 'L', 'W', 'P', 'R', 'G', '0', '1'};

// Far above any program of ours, which the driver keeps in some ten kilobytes.
constexpr std::uint64_t ProgramCacheLargestBytes = 16 << 20;

// The cache belongs to this machine alone, so the header is written in its own byte order.
struct ProgramCacheHeader {
    std::array<char, 8> Magic{};
    std::uint64_t Key = 0;
    std::uint32_t Format = 0;
    std::uint32_t Reserved = 0;
    std::uint64_t Length = 0;
    std::uint64_t Checksum = 0;
};
static_assert(sizeof(ProgramCacheHeader) == 40);

std::uint64_t ProgramCacheChecksum(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

} // namespace

std::uint64_t ProgramCache::KeyOf(std::initializer_list<std::string_view> parts) {
    // Each part's length goes in too, so that text moved from one part to the next makes another key.
    std::string joined;
    for (const std::string_view part : parts) joined += fmt::format("{}:{};", part.size(), part);
    return std::hash<std::string>{}(joined);
}

// Anything that is not exactly what Write wrote is no program, only a reason to compile it again.
std::optional<ProgramCache::Binary> ProgramCache::Read(std::uint64_t key) const {
    if (!IsKept()) return std::nullopt;
    ProgramCacheHeader header;
    std::optional<std::string> program = ReadAfterHeader(_file, header);
    if (!program) return std::nullopt;
    if (header.Magic != ProgramCacheMagic || header.Key != key) return std::nullopt;
    if (header.Length != program->size() || program->empty() || header.Length > ProgramCacheLargestBytes)
        return std::nullopt;
    if (ProgramCacheChecksum(*program) != header.Checksum) return std::nullopt;
    return Binary{header.Format, std::move(*program)};
}

void ProgramCache::Write(std::uint64_t key, const Binary& binary) const {
    if (!IsKept() || binary.Bytes.empty()) return;
    const ProgramCacheHeader header{.Magic = ProgramCacheMagic,
                                    .Key = key,
                                    .Format = binary.Format,
                                    .Length = binary.Bytes.size(),
                                    .Checksum = ProgramCacheChecksum(binary.Bytes)};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += binary.Bytes;
    try {
        std::filesystem::create_directories(_file.parent_path());
        WriteFileAtomically(_file, bytes);
    } catch (const std::exception& failure) {
        LogWarning(fmt::format("The shaders cannot be kept for the next start: {}", failure.what()));
    }
}

} // namespace vallowyn
