#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vallowyn {
namespace {

// The Catmull-Rom spline, which keeps edges sharp with hardly any ringing.
float Kernel(float distance) {
    const float x = std::abs(distance);
    if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
    return x < 2 ? ((-0.5f * x + 2.5f) * x - 4) * x + 2 : 0;
}

// Resizes the rows and writes them as columns, so that two passes resize both ways.
Bitmap ResizeRowsAndTranspose(const Bitmap& source, int width) {
    Bitmap result({source.Size.y, width});
    const float step = float(source.Size.x) / float(width);
    const float stretch = std::max(step, 1.f);
    std::vector<float> weights;

    for (int x = 0; x < width; ++x) {
        const float center = (float(x) + 0.5f) * step - 0.5f;
        const int first = std::max(0, int(std::ceil(center - 2 * stretch)));
        const int last = std::min(source.Size.x - 1, int(center + 2 * stretch));
        weights.clear();
        float total = 0;
        for (int i = first; i <= last; ++i) total += weights.emplace_back(Kernel((float(i) - center) / stretch));

        const float scale = 1 / (total * 255);
        for (int y = 0; y < source.Size.y; ++y) {
            const Color32* pixel = &source.Pixels[size_t(y) * size_t(source.Size.x) + size_t(first)];
            Color sum = Color::Clear();
            for (const float weight : weights) {
                sum = {sum.R + weight * pixel->R, sum.G + weight * pixel->G, sum.B + weight * pixel->B,
                       sum.A + weight * pixel->A};
                ++pixel;
            }

            // The filter overshoots a little, and a premultiplied channel above its alpha would glow.
            const Color32 mixed = Color32::From(sum * Color{scale, scale, scale, scale});
            result.At(y, x) = {std::min(mixed.R, mixed.A), std::min(mixed.G, mixed.A), std::min(mixed.B, mixed.A),
                               mixed.A};
        }
    }
    return result;
}

} // namespace

Bitmap Bitmap::Resized(glm::ivec2 size) const& {
    if (size == Size) return *this;
    if (Pixels.empty()) return Bitmap(size);
    return ResizeRowsAndTranspose(ResizeRowsAndTranspose(*this, size.x), size.y);
}

Bitmap Bitmap::Resized(glm::ivec2 size) && {
    if (size == Size) return std::move(*this);
    return std::as_const(*this).Resized(size);
}

} // namespace vallowyn
