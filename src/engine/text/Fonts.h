#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "base/reflect/Enum.h"
#include "engine/render/Picture.h"

namespace vallowyn {

VALLOWYN_ENUM(FontWeight, Bold, Medium, Regular);

// How one glyph is drawn, in ems from its pen position with y pointing down.
struct GlyphImage {
    PicturePtr Image; // null for a blank
    Rect Bounds;
    bool IsPictogram = false; // a colour picture; any other image is a distance field
};

// A glyph as the shaper placed it, in ems.
struct ShapedGlyph {
    const GlyphImage* Glyph = nullptr; // lives as long as the fonts
    uint32_t Character = 0;            // the index of the first code point that it stands for
    float Advance = 0;
    glm::vec2 Offset{0};
};

// The installed typefaces: the game's own in three weights, a fallback for other scripts, and the colour pictograms.
class Fonts {
public:
    // The range of a glyph's distance field, in ems: half of it lies outside the outline.
    static constexpr float FieldRange = 0.375f;
    static constexpr int FieldPixelsPerEm = 64;

    // Throws when a font file is missing, naming it.
    Fonts();
    ~Fonts();

    // From now on the glyphs' distance fields are kept in that folder between starts, and read back from it.
    void KeepFieldsIn(const std::filesystem::path& folder);

    // Appends the glyphs of a run of text, each taken from the first typeface that has it.
    void Shape(std::u32string_view text, FontWeight weight, std::vector<ShapedGlyph>& glyphs);

    // The colour pictogram that `text` spells, such as "🌷", or null when it is not exactly one.
    PicturePtr Pictogram(std::string_view text);

private:
    class Typeface;

    Typeface& Choose(std::u32string_view text, size_t index, Typeface& preferred, Typeface* previous);

    std::vector<std::unique_ptr<Typeface>> _typefaces;
};

} // namespace vallowyn
