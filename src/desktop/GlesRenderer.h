#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

namespace vallowyn {

// Draws draw lists with OpenGL ES 3, one call per batch. A context must be current for all its life, and takes the
// renderer's objects with it. An atlas is painted once, so it can only ever be drawn by one renderer.
//
// The picture of the last list is kept off screen, and a new list is drawn into it only where it changed (see
// ChangedAreas): on the island, plants sway and butterflies fly over ground that stands still, and filling every pixel
// anew at each frame was nearly all that a software rasteriser spent. The kept picture is then copied to the screen.
class GlesRenderer {
public:
    // Keeps its linked shaders in `programFile` between starts, unless that is empty (see ProgramCache).
    explicit GlesRenderer(const std::filesystem::path& programFile = {});

    // Draws into the bound framebuffer, of that size.
    void Draw(const DrawList& list, glm::ivec2 size);

    // Draws off screen and reads the pixels back.
    Bitmap Capture(const DrawList& list, glm::ivec2 size);

private:
    // Brings the kept picture up to the list, and leaves its framebuffer bound.
    void Keep(const DrawList& list, glm::ivec2 size);
    // Whether anything new was painted on a page, which may show through quads that did not change.
    bool PaintPages(const DrawList& list);
    // Clears each area and draws into it whatever of the list falls there, in the bound framebuffer.
    void DrawAreas(const DrawList& list, std::span<const Rect> areas, glm::ivec2 size);
    void DrawBatches(const DrawList& list, const Rect& area, glm::ivec2 size);
    void SetClip(const DrawClip& clip, const Rect& area, glm::ivec2 size) const;
    unsigned TextureOf(const std::shared_ptr<AtlasPage>& page);
    void ForgetDeadPages();

    unsigned _program;
    int _screenSizeUniform;
    int _clipBoxUniform;
    int _clipRadiusUniform;
    std::map<std::weak_ptr<AtlasPage>, unsigned, std::owner_less<>> _textures;
    unsigned _standIn = 0;
    unsigned _keptFramebuffer = 0;
    unsigned _keptPixels = 0;
    glm::ivec2 _keptSize{0};
    DrawList _kept;
    bool _hasDrawn = false;
};

} // namespace vallowyn
