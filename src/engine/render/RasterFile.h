#pragma once

#include <array>
#include <cstdint>

namespace vallowyn {

// What a file of the game's caches that keeps one raster begins with: whose file it is (its cache's magic and the
// raster's key), the raster's size and a checksum of what follows. The caches belong to this machine alone, so it is
// written in the machine's own byte order.
struct RasterFileHeader {
    std::array<char, 8> Magic{};
    std::uint64_t Key = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint64_t Checksum = 0;
};
static_assert(sizeof(RasterFileHeader) == 32);

} // namespace vallowyn
