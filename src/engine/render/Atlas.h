#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Picture.h"

namespace vallowyn {

// One texture's worth of rasters. Room is handed out at once, but nothing is painted until a renderer asks.
//
// Rasters are stacked on a skyline, each where its top comes lowest: the island's small rasters are of many heights,
// and rows of like heights left a third of a page unused, so that a frame's rasters spilled onto a second page. Pages
// that the frame's order alternates between cost a draw call at every change.
class AtlasPage {
public:
    using Upload = std::function<void(glm::ivec2 position, const Bitmap& pixels)>;

    explicit AtlasPage(glm::ivec2 size) : _size(size), _skyline{{0, size.x, 0}} {}

    glm::ivec2 Size() const { return _size; }

    // Finds room for a raster of `picture` and returns its corner, or nothing when the page is too full.
    std::optional<glm::ivec2> Reserve(const PicturePtr& picture, glm::ivec2 size);

    // Paints what has been reserved since the last call. Each raster comes with a rim that repeats its edge.
    void PaintPending(const Upload& upload);

private:
    // A stretch of the skyline: the columns from X, Width wide, are taken up to Height.
    struct Span {
        int X;
        int Width;
        int Height;
    };
    struct Pending {
        PicturePtr Source;
        glm::ivec2 Position;
        glm::ivec2 Size;
    };

    // The height taken under a room `width` wide whose left edge is the span at `first`, or nothing past the edge.
    std::optional<int> HeightUnder(size_t first, int width) const;
    void Raise(glm::ivec2 corner, glm::ivec2 room);

    glm::ivec2 _size;
    std::vector<Span> _skyline; // from left to right, covering the page's width
    std::vector<Pending> _pending;
};

// Where one raster of a picture lies.
struct AtlasRegion {
    std::shared_ptr<AtlasPage> Page;
    Rect Uv;
    glm::ivec2 Size{0};
};

// Keeps rasters of pictures at about the sizes they are shown, packed so that a frame needs few textures.
//
// Past its budget it forgets everything and starts anew. A page lives as long as a draw list uses it, so that never
// spoils cached quads.
//
// Shared pages are kept small: a page holds its whole texture from the start, and the last page is mostly empty. A
// long raster's page of its own goes once nothing draws it (see ForgetUndrawn), since it is the bulk of the textures.
//
// No page has a side of a power of two. A software rasteriser compiles its shader anew for each kind of texture that
// it samples, and a side of a power of two makes a kind of its own: pages of both kinds cost the driver two more
// compiled variants for each target drawn into, and the memory that each keeps.
class Atlas {
public:
    static constexpr int PageSide = 1020;
    static constexpr int LargestSide = 4094;

    // The rasters that ForgetUndrawn looks at.
    enum class Undrawn {
        OfResizedPictures, // of the pictures that got a raster of a new size since the last call
        Every,             // for a new scene, which leaves behind whatever only the old one showed
    };

    explicit Atlas(int64_t pixelBudget = int64_t(48) * PageSide * PageSide) : _pixelBudget(pixelBudget) {}

    // A raster with at least `density` pixels per unit of the picture's size, where the picture has that many.
    // The reference holds until the next call.
    const AtlasRegion& Find(const PicturePtr& picture, float density);

    // No raster is painted longer than this, nor than LargestSide; a picture drawn larger is magnified.
    void LimitSide(int pixels) { _largestSide = std::clamp(pixels, 1, LargestSide); }

    // Lets go of the rasters on pages of their own that no draw list holds, so that the pages and their textures go.
    // Called once a frame is composed, when every draw list that is still wanted holds what it shows. A picture that
    // comes back is painted again.
    void ForgetUndrawn(Undrawn which);

private:
    struct Rasters {
        PicturePtr Source;
        std::vector<AtlasRegion> Regions;
    };

    AtlasRegion Place(const PicturePtr& picture, glm::ivec2 size);
    // Whether no raster is left.
    bool ForgetUndrawnOf(Rasters& rasters);

    int64_t _pixelBudget;
    int _largestSide = LargestSide;
    int64_t _pixelsUsed = 0;
    std::vector<std::shared_ptr<AtlasPage>> _sharedPages;
    std::unordered_map<const Picture*, Rasters> _rasters;
    std::vector<const Picture*> _resized;
};

} // namespace vallowyn
