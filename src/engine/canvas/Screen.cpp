/*
 * Keeps one scale between window pixels and canvas units, refitted when the pixel size or the
 * resolution changes, and raises its events only when a value really differs.
 */
#include "engine/canvas/Screen.h"

#include <algorithm>

namespace vallowyn {

void Screen::Resize(glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(1));
    if (std::exchange(_pixelSize, pixels) != pixels) Refit();
}

void Screen::SetResolution(glm::vec2 units) {
    if (std::exchange(_resolution, units) != units) Refit();
}

void Screen::Refit() {
    // The tighter axis decides: 1125 by 3000 pixels at the reference size give min(1, 1.23) = 1,
    // and the height grows to 3000 units.
    _pixelsPerUnit = std::min(float(_pixelSize.x) / _resolution.x, float(_pixelSize.y) / _resolution.y);
    Changed.Raise();
}

Rect Screen::LayoutArea() const {
    const glm::vec2 size = Size();
    const float width = std::min(size.x, size.y * WidestAspect);
    const float left = (size.x - width) / 2;
    return {{left, 0}, {left + width, size.y}};
}

void Screen::SetUnsafeEdges(Insets edges) {
    if (std::exchange(_unsafeEdges, edges) != edges) Changed.Raise();
}

glm::vec2 Screen::FromPixels(glm::vec2 pixel) const {
    return glm::vec2(pixel.x, float(_pixelSize.y) - pixel.y) / _pixelsPerUnit;
}

void Screen::SetWorldProjection(const std::optional<glm::mat4>& worldToScreen) {
    if (std::exchange(_worldProjection, worldToScreen) != worldToScreen) ProjectionChanged.Raise();
}

std::optional<Ray> Screen::RayThrough(glm::vec2 position) const {
    if (!_worldProjection) return std::nullopt;
    const glm::mat4 toWorld = glm::inverse(*_worldProjection);
    // Without perspective w stays 1, so the third column is the world step per unit of depth.
    return Ray{toWorld * glm::vec4(position, 0, 1), glm::normalize(glm::vec3(toWorld[2]))};
}

} // namespace vallowyn
