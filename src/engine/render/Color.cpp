/*
 * Turns text into a Color or into nullopt, never into a partly read colour. Text that starts with
 * '#' goes to the hex reader alone. Other text is compared with "transparent" and then with a
 * table of names, whose entries all come out opaque.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vallowyn {
namespace {

constexpr std::pair<std::string_view, uint32_t> NamedColors[] = {
    {"aqua", 0x00FFFF},     {"black", 0x000000},     {"blue", 0x0000FF},   {"brown", 0xA52A2A},   {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B}, {"fuchsia", 0xFF00FF},   {"gray", 0x808080},   {"green", 0x008000},   {"grey", 0x808080},
    {"lime", 0x00FF00},     {"lightblue", 0xADD8E6}, {"maroon", 0x800000}, {"magenta", 0xFF00FF}, {"navy", 0x000080},
    {"olive", 0x808000},    {"orange", 0xFFA500},    {"purple", 0x800080}, {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},     {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
};

std::optional<Color> ParseHex(std::string_view digits) {
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;

    const size_t width = count <= 4 ? 1 : 2;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * width < count; ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        // from_chars stops without an error at the first character that is no hex digit, so "1g"
        // would read as 1 if the end were not checked.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // Times 17 repeats a single digit: 8 becomes 136, which is 0x88.
        channels[i] = float(width == 1 ? value * 17 : value) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

bool IsName(std::string_view text, std::string_view name) {
    // In ASCII a capital lies 32 below its small letter, so `name` must be in lower case.
    return std::ranges::equal(text, name, [](char given, char lower) { return given == lower || given == lower - 32; });
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    if (IsName(text, "transparent")) return Clear();
    for (const auto& [name, rgb] : NamedColors)
        if (IsName(text, name)) return FromRgb(rgb);
    return std::nullopt;
}

} // namespace vallowyn
