#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace vallowyn {

// Pixels with premultiplied alpha, in rows from the top.
struct Bitmap {
    Bitmap() = default;
    explicit Bitmap(glm::ivec2 size, Color32 fill = {}) : Size(size), Pixels(size_t(size.x) * size_t(size.y), fill) {}

    Color32& At(int x, int y) { return Pixels[size_t(y) * size_t(Size.x) + size_t(x)]; }
    Color32 At(int x, int y) const { return Pixels[size_t(y) * size_t(Size.x) + size_t(x)]; }

    // The same picture at another size, filtered so that it neither shimmers when shrunk nor turns blocky when grown.
    // At its own size, a bitmap that is given up is handed on rather than copied.
    Bitmap Resized(glm::ivec2 size) const&;
    Bitmap Resized(glm::ivec2 size) &&;

    glm::ivec2 Size{0};
    std::vector<Color32> Pixels;
};

} // namespace vallowyn
