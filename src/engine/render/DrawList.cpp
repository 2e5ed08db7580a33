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
    std::vector<std::pair<uint64_t, uint32_t>> oldByHash;
    oldByHash.reserve(old.size());
    for (uint32_t index = 0; index < old.size(); ++index) oldByHash.emplace_back(HashOf(old[index]), index);
    std::ranges::sort(oldByHash);

    // Each quad of the new list is matched to an equal one of the old, always further on than the last match, so
    // that what is kept is in the same order in both. Whatever is left unmatched in either list has changed.
    AreaCover cover(size, most);
    std::vector<bool> isKept(old.size());
    uint32_t next = 0;
    for (const PlacedQuad& quad : Placed(after)) {
        const uint64_t hash = HashOf(quad);
        auto candidate = std::ranges::lower_bound(oldByHash, std::pair(hash, next));
        while (candidate != oldByHash.end() && candidate->first == hash && !(old[candidate->second] == quad))
            ++candidate;
        if (candidate != oldByHash.end() && candidate->first == hash) {
            isKept[candidate->second] = true;
            next = candidate->second + 1;
        } else {
            cover.Add(BoundsOf(quad));
        }
    }
    for (uint32_t index = 0; index < old.size(); ++index)
        if (!isKept[index]) cover.Add(BoundsOf(old[index]));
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
