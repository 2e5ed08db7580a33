#include "engine/render/Atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vallowyn {
namespace {

// Filtering reads one pixel beyond a raster, which must not be a neighbour's.
constexpr int Rim = 1;

// A side one texel longer than a power of two, or the side itself.
constexpr int NotAPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0 ? side + 1 : side;
}
static_assert(NotAPowerOfTwo(Atlas::PageSide) == Atlas::PageSide);

// Anything longer gets a page to itself, of its own size, so that no long raster leaves most of a shared page unused.
constexpr int LongestShared = 512;

constexpr float ShortestRaster = 16;

// A raster this large is uploaded as it is and its rim apart, which spares a copy of it: a full-screen one is
// megabytes, and each copy costs its pages anew.
constexpr int64_t RimApartFrom = 256 * 256;

Bitmap WithRim(const Bitmap& raster) {
    Bitmap result(raster.Size + 2 * Rim);
    const size_t width = size_t(raster.Size.x);
    for (int y = 0; y < result.Size.y; ++y) {
        const Color32* row = &raster.Pixels[size_t(std::clamp(y - Rim, 0, raster.Size.y - 1)) * width];
        std::fill_n(&result.At(0, y), Rim, row[0]);
        std::fill_n(std::copy_n(row, width, &result.At(Rim, y)), Rim, row[width - 1]);
    }
    return result;
}

// The rim of a raster that is uploaded as it is, around it: its top and bottom rows with the corners, then its sides.
void UploadRim(const Bitmap& raster, glm::ivec2 corner, const AtlasPage::Upload& upload) {
    const glm::ivec2 size = raster.Size;
    for (const int y : {0, size.y - 1}) {
        Bitmap row({size.x + 2 * Rim, Rim});
        for (int line = 0; line < Rim; ++line) {
            std::fill_n(&row.At(0, line), Rim, raster.At(0, y));
            std::copy_n(&raster.Pixels[size_t(y) * size_t(size.x)], size.x, &row.At(Rim, line));
            std::fill_n(&row.At(Rim + size.x, line), Rim, raster.At(size.x - 1, y));
        }
        upload({corner.x, y == 0 ? corner.y : corner.y + Rim + size.y}, row);
    }
    for (const int x : {0, size.x - 1}) {
        Bitmap side({Rim, size.y});
        for (int y = 0; y < size.y; ++y) std::fill_n(&side.At(0, y), Rim, raster.At(x, y));
        upload({x == 0 ? corner.x : corner.x + Rim + size.x, corner.y + Rim}, side);
    }
}

int Longest(glm::ivec2 size) {
    return std::max(size.x, size.y);
}

} // namespace

std::optional<glm::ivec2> AtlasPage::Reserve(const PicturePtr& picture, glm::ivec2 size) {
    const glm::ivec2 room = size + 2 * Rim;
    std::optional<glm::ivec2> best;
    for (size_t first = 0; first < _skyline.size(); ++first) {
        const std::optional<int> height = HeightUnder(first, room.x);
        if (!height) break;
        if (*height + room.y <= _size.y && (!best || *height < best->y)) best = {_skyline[first].X, *height};
    }
    if (!best) return std::nullopt;

    Raise(*best, room);
    _pending.push_back({picture, *best, size});
    return *best + Rim;
}

std::optional<int> AtlasPage::HeightUnder(size_t first, int width) const {
    const int right = _skyline[first].X + width;
    if (right > _size.x) return std::nullopt;
    int height = 0;
    for (size_t span = first; span < _skyline.size() && _skyline[span].X < right; ++span)
        height = std::max(height, _skyline[span].Height);
    return height;
}

void AtlasPage::Raise(glm::ivec2 corner, glm::ivec2 room) {
    // The spans under the room give way to one on top of it; one reaching beyond its right edge keeps the rest.
    const int right = corner.x + room.x;
    const auto under = std::ranges::find_if(_skyline, [&](const Span& span) { return span.X == corner.x; });
    auto past = under;
    while (past != _skyline.end() && past->X + past->Width <= right) ++past;
    if (past != _skyline.end() && past->X < right) {
        past->Width -= right - past->X;
        past->X = right;
    }
    const auto raised = _skyline.insert(_skyline.erase(under, past), {corner.x, room.x, corner.y + room.y});

    // Neighbours of one height are one span, so that the search above stays short.
    if (const auto next = std::next(raised); next != _skyline.end() && next->Height == raised->Height) {
        raised->Width += next->Width;
        _skyline.erase(next);
    }
    if (raised != _skyline.begin() && std::prev(raised)->Height == raised->Height) {
        std::prev(raised)->Width += raised->Width;
        _skyline.erase(raised);
    }
}

void AtlasPage::PaintPending(const Upload& upload) {
    for (const Pending& pending : std::exchange(_pending, {})) {
        Bitmap raster = pending.Source->Paint(pending.Size);
        if (int64_t(raster.Size.x) * raster.Size.y < RimApartFrom) {
            upload(pending.Position, WithRim(raster));
        } else {
            upload(pending.Position + Rim, raster);
            UploadRim(raster, pending.Position, upload);
        }
    }
}

const AtlasRegion& Atlas::Find(const PicturePtr& picture, float density) {
    const float natural = std::max(picture->Size.x, picture->Size.y);
    const float limit = std::clamp(natural * picture->MaxDensity, 1.f, float(_largestSide));
    const float wanted = std::min(limit, std::max(ShortestRaster, natural * density * picture->Detail));

    // Whatever grows or shrinks on screen would be painted anew in every frame, so a somewhat larger raster serves
    // too. Large ones are slow to paint, and serve for longer.
    const float slack = wanted > LongestShared ? 2 : 1.3f;
    if (const auto known = _rasters.find(picture.get()); known != _rasters.end()) {
        for (const AtlasRegion& region : known->second.Regions) {
            const float longest = float(Longest(region.Size));
            if (longest > wanted - 1 && longest <= wanted * slack + 1) return region;
        }
    }

    if (_pixelsUsed > _pixelBudget) *this = Atlas(_pixelBudget);

    // The first raster is exact, since most things keep their size. One that did not gets room to go on changing.
    Rasters& rasters = _rasters[picture.get()];
    const bool isGrowing = !rasters.Regions.empty() && wanted > float(Longest(rasters.Regions.back().Size));
    const float longest = isGrowing ? std::min(limit, wanted * (1 + slack) / 2) : wanted;
    const glm::ivec2 size = glm::max(glm::round(picture->Size * (longest / natural)), 1.f);

    // Kept from small to large, so that the search above meets the closest fit first.
    rasters.Source = picture;
    if (!rasters.Regions.empty()) _resized.push_back(picture.get());
    const auto larger = std::ranges::find_if(
        rasters.Regions, [&](const AtlasRegion& region) { return Longest(region.Size) > Longest(size); });
    return *rasters.Regions.insert(larger, Place(picture, size));
}

void Atlas::ForgetUndrawn(Undrawn which) {
    if (which == Undrawn::Every) {
        for (auto known = _rasters.begin(); known != _rasters.end();)
            known = ForgetUndrawnOf(known->second) ? _rasters.erase(known) : std::next(known);
    } else {
        for (const Picture* picture : _resized)
            if (const auto known = _rasters.find(picture); known != _rasters.end() && ForgetUndrawnOf(known->second))
                _rasters.erase(known);
    }
    _resized.clear();
}

bool Atlas::ForgetUndrawnOf(Rasters& rasters) {
    // The list of shared pages holds each of them too, so a region alone holds only a page of its own.
    std::erase_if(rasters.Regions, [&](const AtlasRegion& region) {
        if (region.Page.use_count() != 1) return false;
        _pixelsUsed -= int64_t(region.Page->Size().x) * region.Page->Size().y;
        return true;
    });
    return rasters.Regions.empty();
}

AtlasRegion Atlas::Place(const PicturePtr& picture, glm::ivec2 size) {
    const auto regionOn = [&](const std::shared_ptr<AtlasPage>& page, glm::vec2 position) {
        const glm::vec2 pageSize = page->Size();
        return AtlasRegion{page, Rect::FromSize(position / pageSize, glm::vec2(size) / pageSize), size};
    };

    const bool isShared = Longest(size) <= LongestShared;
    if (isShared) {
        for (const auto& page : _sharedPages)
            if (const auto position = page->Reserve(picture, size)) return regionOn(page, *position);
    }

    const glm::ivec2 own = size + 2 * Rim;
    const auto page = std::make_shared<AtlasPage>(isShared ? glm::ivec2(PageSide)
                                                           : glm::ivec2(NotAPowerOfTwo(own.x), NotAPowerOfTwo(own.y)));
    _pixelsUsed += int64_t(page->Size().x) * page->Size().y;
    if (isShared) _sharedPages.push_back(page);
    return regionOn(page, *page->Reserve(picture, size));
}

} // namespace vallowyn
