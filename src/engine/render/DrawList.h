#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace vallowyn {

class AtlasPage;

// How the one shader fills a quad. The numbers are known to the shader.
enum class QuadKind : uint8_t {
    Flat = 0,       // the corner colours alone
    Picture = 1,    // the page, tinted
    Silhouette = 2, // the page's alpha in the corner colours
    Glyph = 3,      // the page holds a distance field
    Box = 4,        // a rounded rectangle; the Uvs are measured from its centre
    RadialBox = 5,  // the same, shading from the corner colours at its centre to EdgeColor at its corners
};

// The unit of drawing. Corners run top left, top right, bottom left, bottom right; a triangle repeats its last one.
struct Quad {
    std::array<glm::vec2, 4> Corners{};
    std::array<glm::vec2, 4> Uvs{};
    std::array<Color32, 4> Colors{};
    glm::vec4 Radii{0};    // boxes: top left, top right, bottom right, bottom left
    glm::vec2 HalfSize{0}; // boxes
    float Edge = 0;        // boxes: the border's width; glyphs: how far the shape is grown, in field units
    float Softness = 0;    // boxes: how far the edge is blurred
    Color32 EdgeColor;
    QuadKind Kind = QuadKind::Flat;
    uint8_t Saturation = 255;
    uint16_t Padding = 0; // named, so that quads can be compared as bytes
};

// The area outside which a batch draws nothing, in pixels.
struct DrawClip {
    Rect Area{glm::vec2(-1e6f), glm::vec2(1e6f)};
    float Radius = 0;

    bool operator==(const DrawClip&) const = default;
};

// A run of quads that is drawn in one call.
struct DrawBatch {
    std::shared_ptr<AtlasPage> Page; // null while none of the quads needs one
    DrawClip Clip;
    uint32_t First = 0;
    uint32_t Count = 0;

    bool operator==(const DrawBatch&) const = default;
};

// What a frame, or one element of it, looks like: quads from back to front, in pixels from the top left.
//
// An element paints into a list of its own once, and the frame's list appends that until the element changes.
// Clearing keeps the memory, so rebuilding a frame allocates nothing.
class DrawList {
public:
    void Clear();

    void Add(const Quad& quad, const std::shared_ptr<AtlasPage>& page = nullptr);

    // Copies another list's quads, under the current clip.
    void Append(const DrawList& other);

    // Copies them moved and tinted, which spares painting again what only slides, pulses or fades.
    void Append(const DrawList& other, const Affine2& transform, Color tint = {});

    // Clips nest: what is added is cut to every area pushed so far, with the corners of the innermost.
    void PushClip(const Rect& area, float radius = 0);
    void PopClip();
    const DrawClip& Clip() const { return _clip; }

    bool IsEmpty() const { return _quads.empty(); }
    std::span<const Quad> Quads() const { return _quads; }
    std::span<const DrawBatch> Batches() const { return _batches; }

    // Moves on with every change, so a list that nobody touched is recognised without looking at it.
    uint64_t Revision() const { return _revision; }

    // Whether the two lists draw the same.
    bool operator==(const DrawList& other) const;

private:
    void Extend(const std::shared_ptr<AtlasPage>& page, const DrawClip& clip, uint32_t count);

    std::vector<Quad> _quads;
    std::vector<DrawBatch> _batches;
    DrawClip _clip;
    std::vector<DrawClip> _outerClips;
    uint64_t _revision = 0;
};

// The parts of a screen of `size` pixels that can look different when `after` is drawn in place of `before`, in
// whole pixels and at most `most` rectangles. Over a pixel outside them, both lists draw the same quads in the same
// order, at least from the last quad that hides the pixel wholly: what one list draws and the other does not, or
// draws in another order, counts as changed where it lies, unless a box or a flat quad of full opacity is drawn over
// it later, and what only moved counts both where it was and where it is.
std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, glm::ivec2 size, size_t most = 8);

} // namespace vallowyn
