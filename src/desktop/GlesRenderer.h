#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

namespace vallowyn {

// Draws draw lists with OpenGL ES 3, one call per batch. A context must be current for all its life, and takes the
// renderer's objects with it. An atlas is painted once, so it can only ever be drawn by one renderer.
class GlesRenderer {
public:
    // Keeps its linked shaders in `programFile` between starts, unless that is empty (see ProgramCache).
    explicit GlesRenderer(const std::filesystem::path& programFile = {});

    // Draws into the bound framebuffer, of that size.
    void Draw(const DrawList& list, glm::ivec2 size);

    // Draws off screen and reads the pixels back.
    Bitmap Capture(const DrawList& list, glm::ivec2 size);

private:
    void BindPage(const std::shared_ptr<AtlasPage>& page);
    void SetClip(const DrawClip& clip, glm::ivec2 size) const;
    void ForgetDeadPages();

    unsigned _program;
    int _screenSizeUniform;
    int _clipBoxUniform;
    int _clipRadiusUniform;
    std::map<std::weak_ptr<AtlasPage>, unsigned, std::owner_less<>> _textures;
};

} // namespace vallowyn
