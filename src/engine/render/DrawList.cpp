#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <tuple>

namespace vallowyn {
namespace {

static_assert(sizeof(Quad) == 120, "quads are compared as bytes, so they may hold no unnamed padding");

// Past this many pieces of one changed quad, the rest of what hides it is not cut out.
constexpr size_t MostPieces = 16;

DrawClip Nested(const DrawClip& outer, const DrawClip& inner) {
    if (inner == DrawClip{}) return outer;
    return {outer.Area.Intersection(inner.Area), inner.Radius};
}

// One quad as it is drawn: under its batch's clip and, for the kinds that read one, from its batch's page. Shapes join
// a batch of any page, so their batch's page says nothing about how they look.
struct PlacedQuad {
    const Quad* Shape;
    const AtlasPage* Page;
    const DrawClip* Clip;

    bool operator==(const PlacedQuad& other) const {
        return Page == other.Page && *Clip == *other.Clip && std::memcmp(Shape, other.Shape, sizeof(Quad)) == 0;
    }
};

bool ReadsPage(QuadKind kind) {
    return kind == QuadKind::Picture || kind == QuadKind::Silhouette || kind == QuadKind::Glyph;
}

std::vector<PlacedQuad> Placed(const DrawList& list) {
    std::vector<PlacedQuad> placed;
    placed.reserve(list.Quads().size());
    for (const DrawBatch& batch : list.Batches()) {
        for (const Quad& quad : list.Quads().subspan(batch.First, batch.Count))
            placed.push_back({&quad, ReadsPage(quad.Kind) ? batch.Page.get() : nullptr, &batch.Clip});
    }
    return placed;
}

uint64_t HashOf(const PlacedQuad& placed) {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(placed.Shape), sizeof(Quad)});
}

// The pixels that a quad can touch: its corners' bounds within its clip, with a pixel more for the rounding.
Rect BoundsOf(const PlacedQuad& placed) {
    Rect bounds{placed.Shape->Corners[0], placed.Shape->Corners[0]};
    for (const glm::vec2 corner : placed.Shape->Corners) bounds = bounds.Union({corner, corner});
    bounds = bounds.Intersection(placed.Clip->Area);
    return bounds.IsEmpty() ? Rect{} : Rect{glm::floor(bounds.Min) - 1.f, glm::ceil(bounds.Max) + 1.f};
}

bool IsUpright(const std::array<glm::vec2, 4>& corners) {
    return corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[2].x &&
           corners[1].x == corners[3].x && corners[3].x > corners[0].x && corners[3].y > corners[0].y;
}

// Where a quad hides whatever lies below it, in whole pixels: at most two rectangles, both of them empty where that
// cannot be told from the quad alone, as for pictures, whose pixels lie in their page. A box hides all of itself but
// its smoothed edge and its rounded corners, which leaves a cross of a tall and a wide rectangle.
std::array<Rect, 2> OpaqueParts(const PlacedQuad& placed) {
    const Quad& quad = *placed.Shape;
    const auto isOpaque = [](Color32 color) { return color.A == 255; };
    if (!IsUpright(quad.Corners) || !std::ranges::all_of(quad.Colors, isOpaque)) return {};

    const Rect area{quad.Corners[0], quad.Corners[3]};
    std::array<Rect, 2> parts{area, area};
    if (quad.Kind == QuadKind::Box || (quad.Kind == QuadKind::RadialBox && isOpaque(quad.EdgeColor))) {
        // A border blends into an opaque fill and leaves it opaque, but a blurred edge does not.
        if (quad.Softness > 0 || !IsUpright(quad.Uvs)) return {};
        const Rect uv{quad.Uvs[0], quad.Uvs[3]};
        const glm::vec2 unitsPerPixel = uv.Size() / area.Size();
        // The shader smooths the edge over a pixel; two leave room for the rounding of its measure.
        const float edge = 2 * std::max(unitsPerPixel.x, unitsPerPixel.y);
        const float radius = std::max({quad.Radii.x, quad.Radii.y, quad.Radii.z, quad.Radii.w});
        const auto toPixels = [&](glm::vec2 inset) {
            const Rect inside{-quad.HalfSize + inset, quad.HalfSize - inset};
            return area.Intersection(
                {area.Min + (inside.Min - uv.Min) / unitsPerPixel, area.Min + (inside.Max - uv.Min) / unitsPerPixel});
        };
        parts = {toPixels({edge, radius + edge}), toPixels({radius + edge, edge})};
    } else if (quad.Kind != QuadKind::Flat) {
        return {};
    }

    // A clip's rounded corners are smoothed over a pixel too.
    const DrawClip& clip = *placed.Clip;
    const Rect clipped = clip.Radius > 0 ? clip.Area.Grown(-clip.Radius - 1) : clip.Area;
    for (Rect& part : parts) {
        part = part.Intersection(clipped);
        part = part.IsEmpty() ? Rect{} : Rect{glm::ceil(part.Min), glm::floor(part.Max)};
        if (part.IsEmpty()) part = {};
    }
    return parts;
}

// What is left of `piece` outside `hole`, in up to four rectangles: above, below, and to each side between them.
void AddOutside(const Rect& piece, const Rect& hole, std::vector<Rect>& into) {
    const Rect common = piece.Intersection(hole);
    if (common.IsEmpty()) {
        into.push_back(piece);
        return;
    }
    const Rect parts[] = {{piece.Min, {piece.Max.x, common.Min.y}},
                          {{piece.Min.x, common.Max.y}, piece.Max},
                          {{piece.Min.x, common.Min.y}, {common.Min.x, common.Max.y}},
                          {{common.Max.x, common.Min.y}, {piece.Max.x, common.Max.y}}};
    for (const Rect& part : parts)
        if (!part.IsEmpty()) into.push_back(part);
}

// The opaque parts of a list's quads, by their place in it.
struct Cover {
    uint32_t Index;
    Rect Part;
};

std::vector<Cover> CoversOf(const std::vector<PlacedQuad>& placed) {
    std::vector<Cover> covers;
    for (uint32_t index = 0; index < placed.size(); ++index) {
        for (const Rect& part : OpaqueParts(placed[index]))
            if (!part.IsEmpty()) covers.push_back({index, part});
    }
    return covers;
}

// A few rectangles that cover every area added. Areas that touch or lie close are drawn as one, and past the limit
// the two whose union adds the least are joined.
class AreaCover {
public:
    AreaCover(glm::ivec2 size, size_t most) : _screen{{0, 0}, glm::vec2(size)}, _most(std::max<size_t>(most, 1)) {}

    void Add(const Rect& area) {
        const Rect seen = area.Intersection(_screen);
        if (seen.IsEmpty()) return;
        _areas.push_back(seen);
        JoinNeighbours();
        if (_areas.size() > _most) JoinCheapestPair();
    }

    std::vector<Rect> Take() { return std::move(_areas); }

private:
    // Near enough that a second pass over the batches would cost more than the pixels between.
    static constexpr float Reach = 16;

    static float AreaOf(const Rect& area) { return area.Width() * area.Height(); }

    void Join(size_t into, size_t from) {
        _areas[into] = _areas[into].Union(_areas[from]);
        _areas.erase(_areas.begin() + std::ptrdiff_t(from));
    }

    // Whatever the newest area now reaches is joined to it, and so on, until no two are close.
    void JoinNeighbours() {
        for (size_t newest = _areas.size() - 1;;) {
            size_t near = 0;
            while (near < _areas.size() && (near == newest || !_areas[near].Grown(Reach).Overlaps(_areas[newest])))
                ++near;
            if (near == _areas.size()) return;
            const size_t kept = std::min(near, newest);
            Join(kept, std::max(near, newest));
            newest = kept;
        }
    }

    void JoinCheapestPair() {
        size_t bestA = 0, bestB = 1;
        float bestCost = std::numeric_limits<float>::max();
        for (size_t a = 0; a < _areas.size(); ++a) {
            for (size_t b = a + 1; b < _areas.size(); ++b) {
                const float cost = AreaOf(_areas[a].Union(_areas[b])) - AreaOf(_areas[a]) - AreaOf(_areas[b]);
                if (cost < bestCost) std::tie(bestA, bestB, bestCost) = std::tuple(a, b, cost);
            }
        }
        Join(bestA, bestB);
        JoinNeighbours();
    }

    Rect _screen;
    size_t _most;
    std::vector<Rect> _areas;
};

} // namespace

std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, glm::ivec2 size, size_t most) {
    const std::vector<PlacedQuad> old = Placed(before);
    const std::vector<PlacedQuad> fresh = Placed(after);
    std::vector<std::pair<uint64_t, uint32_t>> oldByHash;
    oldByHash.reserve(old.size());
    for (uint32_t index = 0; index < old.size(); ++index) oldByHash.emplace_back(HashOf(old[index]), index);
    std::ranges::sort(oldByHash);

    // Each quad of the new list is matched to an equal one of the old, always further on than the last match, so
    // that what is kept is in the same order in both. Whatever is left unmatched in either list has changed.
    std::vector<bool> isKept(old.size());
    std::vector<bool> isMatched(fresh.size());
    uint32_t next = 0;
    for (uint32_t index = 0; index < fresh.size(); ++index) {
        const uint64_t hash = HashOf(fresh[index]);
        auto candidate = std::ranges::lower_bound(oldByHash, std::pair(hash, next));
        while (candidate != oldByHash.end() && candidate->first == hash && !(old[candidate->second] == fresh[index]))
            ++candidate;
        if (candidate != oldByHash.end() && candidate->first == hash) {
            isKept[candidate->second] = isMatched[index] = true;
            next = candidate->second + 1;
        }
    }

    // A change shows only where no opaque quad drawn after it in its own list hides it, so that a dialog's panel
    // hides whatever moves below it. Where every change of a pixel is hidden, the last opaque quad over the pixel that
    // is kept lies above them all in both lists, and after it both draw the same quads there in the same order: an
    // opaque quad that changed counts as changed itself.
    AreaCover cover(size, most);
    std::vector<Rect> pieces, outside;
    const auto addShown = [&](const std::vector<PlacedQuad>& placed, const std::vector<bool>& isSame) {
        const std::vector<Cover> covers = CoversOf(placed);
        for (uint32_t index = 0; index < placed.size(); ++index) {
            if (isSame[index]) continue;
            pieces.assign(1, BoundsOf(placed[index]));
            auto above = std::ranges::upper_bound(covers, index, {}, &Cover::Index);
            for (; above != covers.end() && !pieces.empty() && pieces.size() <= MostPieces; ++above) {
                outside.clear();
                for (const Rect& piece : pieces) AddOutside(piece, above->Part, outside);
                std::swap(pieces, outside);
            }
            for (const Rect& piece : pieces) cover.Add(piece);
        }
    };
    addShown(fresh, isMatched);
    addShown(old, isKept);
    return cover.Take();
}

void DrawList::Clear() {
    _quads.clear();
    _batches.clear();
    _outerClips.clear();
    _clip = {};
    ++_revision;
}

void DrawList::Add(const Quad& quad, const std::shared_ptr<AtlasPage>& page) {
    Extend(page, _clip, 1);
    _quads.push_back(quad);
}

void DrawList::Append(const DrawList& other) {
    for (const DrawBatch& batch : other._batches) Extend(batch.Page, Nested(_clip, batch.Clip), batch.Count);
    _quads.insert(_quads.end(), other._quads.begin(), other._quads.end());
}

void DrawList::Append(const DrawList& other, const Affine2& transform, Color tint) {
    for (const DrawBatch& batch : other._batches) {
        DrawClip clip = batch.Clip;
        if (clip != DrawClip{}) clip = {transform.Bounds(clip.Area), clip.Radius * transform.Scale().x};
        Extend(batch.Page, Nested(_clip, clip), batch.Count);
    }

    const bool isTinted = tint != Color::White();
    for (Quad quad : other._quads) {
        for (glm::vec2& corner : quad.Corners) corner = transform * corner;
        if (isTinted) {
            for (Color32& color : quad.Colors) color = Color32::From(color.ToColor() * tint);
            quad.EdgeColor = Color32::From(quad.EdgeColor.ToColor() * tint);
        }
        _quads.push_back(quad);
    }
}

void DrawList::PushClip(const Rect& area, float radius) {
    _outerClips.push_back(_clip);
    _clip = Nested(_clip, {area, radius});
}

void DrawList::PopClip() {
    _clip = _outerClips.back();
    _outerClips.pop_back();
}

bool DrawList::operator==(const DrawList& other) const {
    // Equal batches hold equally many quads.
    return _batches == other._batches &&
           (_quads.empty() || std::memcmp(_quads.data(), other._quads.data(), _quads.size() * sizeof(Quad)) == 0);
}

void DrawList::Extend(const std::shared_ptr<AtlasPage>& page, const DrawClip& clip, uint32_t count) {
    ++_revision;
    uint32_t first = 0;
    if (!_batches.empty()) {
        // Shapes need no page, so they join a batch of any page, and a batch of shapes takes on the next page.
        DrawBatch& last = _batches.back();
        if ((!page || !last.Page || page == last.Page) && clip == last.Clip) {
            if (!last.Page) last.Page = page;
            last.Count += count;
            return;
        }
        first = last.First + last.Count;
    }
    _batches.push_back({page, clip, first, count});
}

} // namespace vallowyn
