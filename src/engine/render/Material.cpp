/*
 * Keeps named values in one list that is searched from the front, reads them back by type or as a
 * fallback, and gathers those that drawing knows into a PictureStyle.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace vallowyn {

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    // get_if gives null for a null pointer too, so an absent property needs no test of its own.
    const auto* value = std::get_if<float>(Find(property));
    return value ? *value : fallback;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    const auto* value = std::get_if<Color>(Find(property));
    return value ? *value : fallback;
}

PicturePtr Material::GetPicture(std::string_view property) const {
    const auto* value = std::get_if<PicturePtr>(Find(property));
    return value ? *value : nullptr;
}

PictureStyle Material::Style(float selectionWidth) const {
    // A thickness of 2, half a selection and a width of 6 give an outline of max(2, 0.5 * 6) = 3.
    return {.Tint = GetColor(MainColor) * GetColor(Tint),
            .Saturation = GetFloat(Saturation, 1),
            .Outline = std::max(GetFloat(Thickness), GetFloat(Selected) * selectionWidth),
            .OutlineColor = GetColor(OutlineColor)};
}

const Material::Value* Material::Find(std::string_view property) const {
    for (const auto& [name, value] : _properties)
        if (name == property) return &value;
    return nullptr;
}

void Material::Set(std::string_view property, Value value) {
    const auto known = std::ranges::find(_properties, property, &std::pair<std::string, Value>::first);
    if (known == _properties.end()) {
        _properties.emplace_back(property, std::move(value));
    } else {
        // Storing an equal value leaves the revision alone, so quads cached against it stay
        // current.
        if (known->second == value) return;
        known->second = std::move(value);
    }
    ++_revision;
}

} // namespace vallowyn
