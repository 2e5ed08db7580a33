#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace vallowyn {

// Distances inward from the four sides of a rectangle.
struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    bool operator==(const Insets&) const = default;
};

// An axis-aligned rectangle between its least and its greatest corner.
struct Rect {
    glm::vec2 Min{0};
    glm::vec2 Max{0};

    static Rect FromSize(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }
    static Rect Around(glm::vec2 center, glm::vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Center() const { return (Min + Max) / 2.f; }
    bool IsEmpty() const { return !(Max.x > Min.x && Max.y > Min.y); }

    // The point at `fraction` of the way from Min to Max along each axis.
    glm::vec2 At(glm::vec2 fraction) const { return Min + Size() * fraction; }

    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.x < Max.x && point.y >= Min.y && point.y < Max.y;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    Rect Intersection(const Rect& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    Rect Union(const Rect& other) const { return {glm::min(Min, other.Min), glm::max(Max, other.Max)}; }
    Rect Grown(float margin) const { return {Min - margin, Max + margin}; }
    Rect Moved(glm::vec2 offset) const { return {Min + offset, Max + offset}; }

    // The largest centred rectangle inside this one that has the proportions of `shape`.
    Rect Fitted(glm::vec2 shape) const {
        return Around(Center(), shape * std::min(Width() / shape.x, Height() / shape.y));
    }

    // The smallest centred rectangle around this one that has the proportions of `shape`.
    Rect Covered(glm::vec2 shape) const {
        return Around(Center(), shape * std::max(Width() / shape.x, Height() / shape.y));
    }

    bool operator==(const Rect&) const = default;
};

// A map of the plane that keeps lines straight: where the two axes and the origin go.
struct Affine2 {
    glm::vec2 X{1, 0};
    glm::vec2 Y{0, 1};
    glm::vec2 Origin{0};

    static Affine2 Translation(glm::vec2 offset) { return {.Origin = offset}; }
    static Affine2 Scaling(glm::vec2 factor) { return {{factor.x, 0}, {0, factor.y}}; }

    glm::vec2 operator*(glm::vec2 point) const {
        return {X.x * point.x + Y.x * point.y + Origin.x, X.y * point.x + Y.y * point.y + Origin.y};
    }

    // The map that applies `first` and then this one.
    Affine2 operator*(const Affine2& first) const {
        return {X * first.X.x + Y * first.X.y, X * first.Y.x + Y * first.Y.y, *this * first.Origin};
    }

    // How much each axis is stretched.
    glm::vec2 Scale() const { return {glm::length(X), glm::length(Y)}; }

    // The smallest rectangle that holds the image of `rect`.
    Rect Bounds(const Rect& rect) const {
        const glm::vec2 size = glm::abs(X) * rect.Width() + glm::abs(Y) * rect.Height();
        return Rect::Around(*this * rect.Center(), size);
    }

    bool operator==(const Affine2&) const = default;
};

} // namespace vallowyn
