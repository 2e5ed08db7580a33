#pragma once

#include <optional>
#include <string>

#include "engine/render/Painter.h"

namespace vallowyn {

// What an image shows: a picture from the catalog, a rounded box such as the theme's skins, or nothing.
struct Sprite {
    Sprite() = default;
    Sprite(std::nullptr_t) {}
    Sprite(PicturePtr picture) : Name(picture ? picture->Name : ""), Art(std::move(picture)) {}
    Sprite(std::string name, const BoxStyle& box) : Name(std::move(name)), Box(box) {}

    explicit operator bool() const { return Art || Box; }
    bool operator==(const Sprite&) const = default;

    std::string Name;
    PicturePtr Art;
    std::optional<BoxStyle> Box;
};

} // namespace vallowyn
