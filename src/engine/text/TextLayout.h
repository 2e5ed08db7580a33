#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "base/reflect/Enum.h"
#include "engine/render/Painter.h"
#include "engine/text/Fonts.h"

namespace vallowyn {

VALLOWYN_ENUM(TextAlign, Left, Center, Right);
VALLOWYN_ENUM(TextVerticalAlign, Top, Middle, Bottom);

// Everything that decides where glyphs go.
struct TextFormat {
    FontWeight Weight = FontWeight::Bold;
    float Size = 40;
    float MinSize = 0; // above 0, the text shrinks as far as this to fit its box
    float LineSpacing = 1;
    TextAlign Align = TextAlign::Left;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Top;
    bool Wrap = true;
    bool Ellipsis = false; // what still does not fit the box is cut off with "…"
    bool Markup = true;    // <b>, <i>, <color=…>, <size=…>, <br> and <noparse>; turn it off for what players wrote

    bool operator==(const TextFormat&) const = default;
};

// Everything that changes a text's look without moving a glyph. Lengths are in the units of the text's size.
struct TextInk {
    Color Fill = Color::Black(); // its alpha also fades pictograms, coloured spans, outline and shadow
    float Outline = 0;           // up to about a sixth of the size
    Color OutlineColor;
    Color ShadowColor = Color::Clear();
    glm::vec2 ShadowOffset{0};

    bool operator==(const TextInk&) const = default;
};

// A text shaped, broken into lines and aligned in a box, whose top left corner is the origin; y points down.
//
// Characters are counted in code points, with the markup taken out.
class TextLayout {
public:
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();
    static constexpr size_t AllCharacters = std::numeric_limits<size_t>::max();

    TextLayout() = default;

    // Along an unbounded side the box is as large as the text, which is how a text is measured.
    TextLayout(Fonts& fonts, std::string_view text, const TextFormat& format, glm::vec2 box = glm::vec2(Unbounded));

    // The room that the lines take. A box of this size holds them without further breaks.
    glm::vec2 Size() const { return _size; }

    // The size after shrinking to fit.
    float FontSize() const { return _fontSize; }

    size_t LineCount() const { return _lines.size(); }
    const std::u32string& Characters() const { return _characters; }

    // A caret before the given character, or after the last one: a rectangle without width, as tall as the line.
    Rect Caret(size_t character) const;

    // The caret position nearest to a point.
    size_t CharacterAt(glm::vec2 point) const;

    // Draws the first `visibleCharacters`, which is all that a typewriter needs, with the box's corner at `origin`.
    void Draw(Painter& painter, glm::vec2 origin, const TextInk& ink, size_t visibleCharacters = AllCharacters) const;

private:
    friend class Typesetter;

    struct PlacedGlyph {
        const GlyphImage* Glyph;
        uint32_t Character;
        glm::vec2 Pen;
        float Size;
        std::optional<Color> Fill;
        bool Bold;
        bool Italic;
    };
    struct Line {
        size_t FirstGlyph;
        size_t EndGlyph;
        size_t EndCharacter;
        Rect Area;
    };

    std::u32string _characters;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<Line> _lines;
    glm::vec2 _size{0};
    float _fontSize = 0;
};

} // namespace vallowyn
