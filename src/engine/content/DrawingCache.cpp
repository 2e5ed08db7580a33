#include "engine/content/DrawingCache.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>

#include "base/Log.h"
#include "base/io/Files.h"
#include "engine/render/RasterFile.h"

namespace vallowyn {
namespace {

namespace fs = std::filesystem;

// Changes whenever the layout of the file or the way drawings are painted changes, so old files are never read.
constexpr std::array<char, 8> DrawingCacheMagic{'V', 'L', 'W', 'D', 'R', 'W', '0', '1'};
constexpr std::string_view DrawingCacheExtension = ".pixels";
constexpr int DrawingCacheLongestSide = 8192;

std::uint64_t DrawingCacheChecksum(std::string_view pixels) {
    return std::hash<std::string_view>{}(pixels);
}

std::string_view DrawingCacheBytes(const Bitmap& bitmap) {
    return {reinterpret_cast<const char*>(bitmap.Pixels.data()), bitmap.Pixels.size() * sizeof(Color32)};
}

std::uint64_t DrawingCacheKey(std::string_view text, int width) {
    // Mixed as the halves of a 128-bit product are, so that neighbouring widths land far apart.
    const std::uint64_t hash = std::hash<std::string_view>{}(text) ^ (std::uint64_t(std::uint32_t(width)) << 32);
    const unsigned __int128 product = (unsigned __int128)(hash ^ 0x9E3779B97F4A7C15ull) * 0xD6E8FEB86659FD93ull;
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
}

} // namespace

DrawingCache::DrawingCache(std::shared_ptr<IPictureDecoder> painter, fs::path folder, std::uintmax_t largestBytes)
    : _painter(std::move(painter)), _folder(std::move(folder)), _largestBytes(largestBytes) {}

fs::path DrawingCache::FileOf(std::string_view text, int width) const {
    return _folder / fmt::format("{:016x}{}", DrawingCacheKey(text, width), DrawingCacheExtension);
}

std::optional<Bitmap> DrawingCache::DrawSvg(std::string_view text, int width) {
    const fs::path file = FileOf(text, width);
    const std::uint64_t key = DrawingCacheKey(text, width);
    if (std::optional<Bitmap> kept = Read(file, key)) return kept;

    std::optional<Bitmap> drawn = _painter->DrawSvg(text, width);
    if (drawn && std::int64_t(drawn->Size.x) * drawn->Size.y >= SmallestPixels) Write(file, key, *drawn);
    return drawn;
}

// Anything that is not exactly what Write wrote is no drawing, only a reason to paint it again. The pixels are read
// straight into the bitmap: a full-screen drawing is megabytes, and each copy of it costs its pages anew.
std::optional<Bitmap> DrawingCache::Read(const fs::path& file, std::uint64_t key) const {
    RasterFileHeader header;
    std::optional<Bitmap> bitmap;
    try {
        if (!fs::exists(file)) return std::nullopt;
        const FileDescriptor in(file, O_RDONLY);
        if (in.ReadInto(std::as_writable_bytes(std::span(&header, 1))) != sizeof header) return std::nullopt;
        if (header.Magic != DrawingCacheMagic || header.Key != key) return std::nullopt;
        if (header.Width < 1 || header.Height < 1 || header.Width > DrawingCacheLongestSide ||
            header.Height > DrawingCacheLongestSide)
            return std::nullopt;
        bitmap.emplace(glm::ivec2(header.Width, header.Height));
        const auto pixels = std::as_writable_bytes(std::span(bitmap->Pixels));
        std::byte beyond;
        if (in.ReadInto(pixels) != pixels.size() || in.ReadInto(std::span(&beyond, 1)) != 0) return std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    if (DrawingCacheChecksum(DrawingCacheBytes(*bitmap)) != header.Checksum) return std::nullopt;

    // The newest files are the ones kept, and one that is read is as good as new.
    std::error_code ignored;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
    return bitmap;
}

void DrawingCache::Write(const fs::path& file, std::uint64_t key, const Bitmap& bitmap) const {
    const std::string_view pixels = DrawingCacheBytes(bitmap);
    const RasterFileHeader header{.Magic = DrawingCacheMagic,
                                  .Key = key,
                                  .Width = bitmap.Size.x,
                                  .Height = bitmap.Size.y,
                                  .Checksum = DrawingCacheChecksum(pixels)};
    try {
        WriteCacheFile(file, header, pixels);
    } catch (const std::exception& failure) {
        if (!std::exchange(_hasWarned, true))
            LogWarning(fmt::format("Drawings cannot be kept for the next start: {}", failure.what()));
        return;
    }
    Trim();
}

void DrawingCache::Trim() const {
    struct Kept {
        fs::path File;
        fs::file_time_type Time;
        std::uintmax_t Bytes;
    };
    std::vector<Kept> kept;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error)) {
        std::error_code ignored;
        if (entry.path().extension() != DrawingCacheExtension || !entry.is_regular_file(ignored)) continue;
        kept.push_back({entry.path(), entry.last_write_time(ignored), entry.file_size(ignored)});
    }
    std::ranges::sort(kept, std::greater{}, &Kept::Time);

    std::uintmax_t total = 0;
    for (const Kept& file : kept) {
        total += file.Bytes;
        std::error_code ignored;
        if (total > _largestBytes) fs::remove(file.File, ignored);
    }
}

} // namespace vallowyn
