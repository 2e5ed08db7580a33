#pragma once

#include <optional>

#include "base/reactive/Event.h"
#include "engine/render/Rect.h"

namespace vallowyn {

// A half-line in the world. The direction has length 1.
struct Ray {
    glm::vec3 Origin{0};
    glm::vec3 Direction{0, 0, 1};
};

// The surface that the game is shown on, and the way from the world to it.
//
// Screen positions are in canvas units from the bottom left, whatever the window's size: the reference size always
// fits, and a window of other proportions adds room along one axis. Only the shell and the draw list speak of pixels.
//
// Screens are laid out in the layout area: all of the screen, unless it is wider than a phone, and then a phone's
// shape in its middle. The world, and backdrops that ask for it, fill the rest beside it.
class Screen {
public:
    static constexpr glm::vec2 ReferenceSize{1125, 2436};
    // Width over height, of the widest layout area: a phone's.
    static constexpr float WidestAspect = 9.f / 16;

    void Resize(glm::ivec2 pixels);
    // The size in canvas units that always fits. It is the reference size until it is set.
    void SetResolution(glm::vec2 units);
    glm::ivec2 PixelSize() const { return _pixelSize; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    glm::vec2 Size() const { return glm::vec2(_pixelSize) / _pixelsPerUnit; }
    Rect Area() const { return {{0, 0}, Size()}; }
    Rect LayoutArea() const;

    // The edges, in canvas units, that a notch or a rounded corner may cover.
    const Insets& UnsafeEdges() const { return _unsafeEdges; }
    void SetUnsafeEdges(Insets edges);

    // Pixels count from the top left.
    Affine2 ToPixels() const { return {{_pixelsPerUnit, 0}, {0, -_pixelsPerUnit}, {0, float(_pixelSize.y)}}; }
    glm::vec2 FromPixels(glm::vec2 pixel) const;

    // What the camera sees: a map without perspective from the world to a screen position and, in z, a depth that
    // grows away from the viewer. Without one, nothing in the world is drawn or hit.
    const std::optional<glm::mat4>& WorldProjection() const { return _worldProjection; }
    void SetWorldProjection(const std::optional<glm::mat4>& worldToScreen);
    // The ray into the world from depth 0 at a screen position.
    std::optional<Ray> RayThrough(glm::vec2 position) const;

    // The size or the unsafe edges changed.
    Event<> Changed;
    Event<> ProjectionChanged;

private:
    void Refit();

    glm::vec2 _resolution = ReferenceSize;
    glm::ivec2 _pixelSize{ReferenceSize};
    float _pixelsPerUnit = 1;
    Insets _unsafeEdges;
    std::optional<glm::mat4> _worldProjection;
};

} // namespace vallowyn
