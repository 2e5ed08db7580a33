#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Rect.h"

namespace vallowyn {

// Something that can be painted at any size: a drawing, a photograph or a pictogram. It holds no pixels itself.
struct Picture {
    std::string Name;

    // The natural size, in canvas units.
    glm::vec2 Size{1};

    // The frame that keeps its size when the picture is sliced, in the units of Size.
    Insets Borders;

    // How many pixels per unit of Size are worth painting; a bitmap has no more detail to give beyond its own.
    float MaxDensity = 1000;

    // The share of the pixels it covers on the screen that is worth painting. Soft art, such as mist or a flat fill
    // with a gentle edge, loses nothing when a smaller raster is magnified, and its large rasters are most of the
    // textures.
    float Detail = 1;

    // Returns a bitmap of exactly the size asked for. Called only when the pixels are about to reach a screen.
    std::function<Bitmap(glm::ivec2 size)> Paint;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace vallowyn
