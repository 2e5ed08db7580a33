#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vallowyn {

// A colour with straight alpha and channels from 0 to 1. White by default, which leaves what it tints unchanged.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255, alpha};
    }

    // Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a common colour name such as "red", in either case.
    static std::optional<Color> Parse(std::string_view text);

    // Blends every channel, alpha included; `t` is not clamped.
    static constexpr Color Lerp(Color from, Color to, float t) {
        return {from.R + (to.R - from.R) * t, from.G + (to.G - from.G) * t, from.B + (to.B - from.B) * t,
                from.A + (to.A - from.A) * t};
    }

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    constexpr Color operator*(Color tint) const { return {R * tint.R, G * tint.G, B * tint.B, A * tint.A}; }
    bool operator==(const Color&) const = default;
};

// A colour in four bytes, as bitmaps and quads hold it.
struct Color32 {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;

    static constexpr uint8_t ToByte(float channel) {
        return channel >= 1 ? 255 : channel > 0 ? uint8_t(channel * 255 + 0.5f) : 0;
    }
    static constexpr Color32 From(Color color) {
        return {ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A)};
    }

    constexpr Color ToColor() const { return {R / 255.f, G / 255.f, B / 255.f, A / 255.f}; }
    bool operator==(const Color32&) const = default;
};

} // namespace vallowyn
