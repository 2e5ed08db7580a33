#include "engine/render/DrawList.h"

#include <cstring>

namespace vallowyn {
namespace {

static_assert(sizeof(Quad) == 120, "quads are compared as bytes, so they may hold no unnamed padding");

DrawClip Nested(const DrawClip& outer, const DrawClip& inner) {
    if (inner == DrawClip{}) return outer;
    return {outer.Area.Intersection(inner.Area), inner.Radius};
}

} // namespace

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
