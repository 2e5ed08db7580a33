/*
 * Makes a distance field from a glyph's coverage. For each pixel it finds the squared distance to
 * the shape and to its surroundings, with one pass down the columns and one along the rows, then
 * takes the difference of the roots and averages it over blocks of two by two.
 */
#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vallowyn {
namespace {

// Stands for "nothing found yet". It is finite, so it can be compared and reckoned with like any
// other value.
constexpr float Far = 1e12f;

// Replaces each value of a line by the least of (value + squared distance) over the line, in linear time, by walking
// the lower envelope of the parabolas that stand on the values (Felzenszwalb and Huttenlocher).
void SpreadAlong(float* line, int count, int stride) {
    struct Parabola {
        float Position;
        float Height;
        float LowestFrom;
    };
    std::vector<Parabola> envelope(static_cast<size_t>(count));
    Parabola* const first = envelope.data();
    Parabola* end = first;

    for (int i = 0; i < count; ++i) {
        Parabola next{float(i), line[i * stride], -Far};
        // A pixel that knows of no shape gets no parabola.
        if (next.Height >= Far) continue;
        for (; end != first; --end) {
            const Parabola& last = end[-1];
            // Where the two parabolas cross: equal heights at 0 and 4 cross at (0 + 0 + 4) / 2 =
            // 2. If that is not beyond where the last one begins to be lowest, the last is lowest
            // nowhere and is dropped.
            next.LowestFrom =
                ((next.Height - last.Height) / (next.Position - last.Position) + next.Position + last.Position) / 2;
            if (next.LowestFrom > last.LowestFrom) break;
        }
        *end++ = next;
    }
    // Nothing on this line: its values stay Far, and the pass across may still fill them.
    if (end == first) return;

    // The envelope is sorted by position, so this pointer only moves forward, which keeps the time
    // linear.
    const Parabola* lowest = first;
    for (int i = 0; i < count; ++i) {
        while (lowest + 1 != end && lowest[1].LowestFrom < float(i)) ++lowest;
        const float offset = float(i) - lowest->Position;
        line[i * stride] = lowest->Height + offset * offset;
    }
}

// Squared distances to the shape, or to its surroundings. Partial coverage places the outline between pixels.
std::vector<float> SquaredDistances(const Bitmap& coverage, bool toShape) {
    std::vector<float> distances;
    distances.reserve(coverage.Pixels.size());
    for (const Color32 pixel : coverage.Pixels) {
        const float covered = float(toShape ? pixel.A : 255 - pixel.A) / 255;
        // A pixel covered by half or more is at distance 0; one covered by a quarter has a gap of
        // 0.25, so 0.0625 squared.
        const float gap = std::max(0.f, 0.5f - covered);
        distances.push_back(covered > 0 ? gap * gap : Far);
    }

    const auto [width, height] = std::pair(coverage.Size.x, coverage.Size.y);
    // Squared distances add up over the two axes, so the rows can start from what the columns
    // found.
    for (int x = 0; x < width; ++x) SpreadAlong(distances.data() + x, height, width);
    for (int y = 0; y < height; ++y) SpreadAlong(distances.data() + y * width, width, 1);
    return distances;
}

} // namespace

Bitmap HalfSizeDistanceField(const Bitmap& coverage, float range) {
    const std::vector<float> outside = SquaredDistances(coverage, true);
    const std::vector<float> inside = SquaredDistances(coverage, false);
    const auto depth = [&](int x, int y) {
        const auto index = size_t(y * coverage.Size.x + x);
        // Positive inside the shape and negative outside.
        return std::sqrt(inside[index]) - std::sqrt(outside[index]);
    };

    // An odd last row or column is left out, which keeps 2 * x + 1 and 2 * y + 1 within the
    // coverage.
    Bitmap field(coverage.Size / 2);
    for (int y = 0; y < field.Size.y; ++y) {
        for (int x = 0; x < field.Size.x; ++x) {
            const float sum =
                depth(2 * x, 2 * y) + depth(2 * x + 1, 2 * y) + depth(2 * x, 2 * y + 1) + depth(2 * x + 1, 2 * y + 1);
            // Dividing by 4 gives the mean and by 2 turns coverage pixels into field pixels, hence
            // 8. With a range of 8, a depth of 4 throughout sums to 16, and 0.5 + 16 / 8 / 8 =
            // 0.75.
            const uint8_t value = Color32::ToByte(0.5f + sum / 8 / range);
            field.At(x, y) = {value, value, value, value};
        }
    }
    return field;
}

} // namespace vallowyn
