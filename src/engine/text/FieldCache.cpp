/*
 * Stores glyph fields as one file each, a header followed by one byte for each pixel, and reads
 * them back. FontIdentity and KeyOf turn a font and a glyph's place into a key, FileOf turns the
 * key into a path, and Read and Write have to be given the same key. Neither a failed read nor a
 * failed write stops the caller: Read gives nothing, and Write logs a warning once.
 */
#include "engine/text/FieldCache.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/io/Files.h"
#include "engine/render/RasterFile.h"
#include "engine/text/Fonts.h"

namespace vallowyn {
namespace {

namespace fs = std::filesystem;

// Changes whenever the layout of the file or the way fields are made changes, so old files are never read.
constexpr std::array<char, 8> FieldCacheMagic{'V', 'L', 'W', 'F', 'L', 'D', '0', '1'};
constexpr int FieldCacheLongestSide = 1024;

// A field has the same value in all four channels, so one of them is kept.
std::string FieldCacheBytes(const Bitmap& field) {
    std::string bytes(field.Pixels.size(), '\0');
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = char(field.Pixels[at].A);
    return bytes;
}

// std::hash promises equal results only within one run of a program. Where they differ, the stored
// file does not match and the field is made again.
std::uint64_t FieldCacheChecksum(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

} // namespace

std::string FieldCache::FontIdentity(const fs::path& font) {
    std::error_code error;
    // The overloads with an error code do not throw for a font that is missing, so the caller gets
    // an empty identity instead.
    const std::uintmax_t length = fs::file_size(font, error);
    if (error) return {};
    const fs::file_time_type changed = fs::last_write_time(font, error);
    if (error) return {};
    return fmt::format("{}:{}:{}", font.string(), length, changed.time_since_epoch().count());
}

std::uint64_t FieldCache::KeyOf(const std::string& fontIdentity, std::uint32_t glyph, glm::ivec2 corner,
                                glm::ivec2 size) {
    // The range and the pixels per em are part of the key, so changing either leaves old files
    // unfound. The separators keep corner 1,12 apart from 11,2.
    return std::hash<std::string>{}(fmt::format("{};{};{},{};{}x{};{};{}", fontIdentity, glyph, corner.x, corner.y,
                                                size.x, size.y, Fonts::FieldRange, Fonts::FieldPixelsPerEm));
}

fs::path FieldCache::FileOf(std::uint64_t key) const {
    return _folder / fmt::format("{:016x}.field", key);
}

// Anything that is not exactly what Write wrote is no field, only a reason to make it again.
std::optional<Bitmap> FieldCache::Read(std::uint64_t key, glm::ivec2 size) const {
    // Tested before the file is opened, so that the size multiplied below is positive and bounded.
    if (size.x < 1 || size.y < 1 || size.x > FieldCacheLongestSide || size.y > FieldCacheLongestSide)
        return std::nullopt;
    RasterFileHeader header;
    const std::optional<std::string> bytes = ReadAfterHeader(FileOf(key), header);
    // The key is compared as well as the name, so a file that was renamed or copied is not taken
    // for another glyph's.
    if (!bytes || header.Magic != FieldCacheMagic || header.Key != key) return std::nullopt;
    if (header.Width != size.x || header.Height != size.y) return std::nullopt;
    // The loop below writes one pixel for each byte, so the length has to match the bitmap
    // exactly.
    if (bytes->size() != std::size_t(size.x) * std::size_t(size.y)) return std::nullopt;
    if (FieldCacheChecksum(*bytes) != header.Checksum) return std::nullopt;

    Bitmap field(size);
    for (std::size_t at = 0; at < bytes->size(); ++at) {
        // A char may be signed; the cast brings values above 127 back as they were.
        const auto value = static_cast<std::uint8_t>((*bytes)[at]);
        field.Pixels[at] = {value, value, value, value};
    }
    return field;
}

void FieldCache::Write(std::uint64_t key, const Bitmap& field) const {
    const std::string bytes = FieldCacheBytes(field);
    const RasterFileHeader header{.Magic = FieldCacheMagic,
                                  .Key = key,
                                  .Width = field.Size.x,
                                  .Height = field.Size.y,
                                  .Checksum = FieldCacheChecksum(bytes)};
    try {
        WriteCacheFile(FileOf(key), header, bytes);
    } catch (const std::exception& failure) {
        // The exchange sets the flag and tells whether it was set before, so the first failure
        // alone is logged.
        if (!std::exchange(_hasWarned, true))
            LogWarning(fmt::format("Glyphs cannot be kept for the next start: {}", failure.what()));
    }
}

} // namespace vallowyn
