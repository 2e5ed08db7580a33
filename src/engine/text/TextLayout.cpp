/*
 * Turns text into placed glyphs and lines, answers caret queries about them, and draws them. The
 * constructor parses the text and hands it to a Typesetter, which shapes it into items, picks a
 * size, breaks the items into rows, optionally cuts what overflows, and places the rest in the
 * layout. Items and rows are measured in ems of the whole text's size, so trying another size
 * repeats only the line breaking. Placing multiplies by the size, and from then on the layout
 * stands without the Typesetter. Carets and drawing find glyphs by the code point index that each
 * one carries.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Markup.h"

namespace vallowyn {
namespace {

// In ems. They put the middle of a capital in the middle of its line.
constexpr float Ascent = 0.95f;
// The middle of a line is 0.6 down and the baseline 0.95, so a capital 0.7 tall is centred.
constexpr float LineHeight = 1.2f;

constexpr float BoldGrowth = 0.018f;
constexpr float ItalicLean = 0.2f;

// Lets a text fit a box of its own measured size, whatever the rounding on the way.
constexpr float Tolerance = 0.02f;

bool IsBlank(char32_t character) {
    return character == U' ' || character == U'\n';
}

// Left, Center and Right become 0, 0.5 and 1: the part of the free room that goes before the text.
// Top, Middle and Bottom work alike.
float Share(auto alignment) {
    return float(alignment) / 2;
}

} // namespace

// Does the work of laying out one text. Shaping happens once, in ems; only line breaking depends on the size.
class Typesetter {
public:
    // Keeps references, and its items point into the text's spans, so the text must stay alive and
    // unchanged until SetInto returns.
    Typesetter(Fonts& fonts, const StyledText& text, const TextFormat& format, glm::vec2 box)
        : _fonts(fonts), _text(text), _format(format), _box(box) {}

    void SetInto(TextLayout& layout) {
        Shape();
        const float size = FittingSize();
        // Needed even after FittingSize, because its last trial may have left the rows of a size
        // that did not fit.
        BreakLines(size);
        if (_format.Ellipsis) CutOverflow(size);
        Place(layout, size);
    }

private:
    // A glyph with its lengths in ems of the whole text's size.
    struct Item {
        ShapedGlyph Shaped;
        const TextSpan* Span;
        char32_t Character;
        float Width;
    };
    struct Row {
        size_t First = 0;
        size_t End = 0;
        float Width = 0; // without the blanks at its end
        float Scale = 1;
    };

    void Shape() {
        // Line breaks and tabs are shaped as spaces, which every typeface has.
        std::u32string characters = _text.Characters;
        std::ranges::replace_if(characters, [](char32_t character) { return character < U' '; }, U' ');

        std::vector<ShapedGlyph> glyphs;
        size_t start = 0;
        for (const TextSpan& span : _text.Spans) {
            glyphs.clear();
            const FontWeight weight = span.Bold ? FontWeight::Bold : _format.Weight;
            _fonts.Shape(std::u32string_view(characters).substr(start, span.End - start), weight, glyphs);
            for (ShapedGlyph glyph : glyphs) {
                glyph.Character += uint32_t(start);
                // Asks the original text, since the copy that was shaped has a space here. A break
                // gets no width, while a tab goes on as an ordinary space.
                const bool isBreak = _text.Characters[glyph.Character] == U'\n';
                _items.push_back({glyph, &span, isBreak ? U'\n' : characters[glyph.Character],
                                  isBreak ? 0 : glyph.Advance * span.Scale});
            }
            start = span.End;
        }
    }

    // Halves the range between a size to fall back on and one that is too large until they are
    // within 1% of the full size: from 20 to 40, that takes six steps down to 0.3125. MinSize
    // itself is not tried, so the result may still overflow, which is left to CutOverflow.
    float FittingSize() {
        if (_format.MinSize <= 0 || _format.MinSize >= _format.Size || Fits(_format.Size)) return _format.Size;
        float fitting = _format.MinSize;
        float tooLarge = _format.Size;
        while (tooLarge - fitting > _format.Size / 100) {
            const float middle = (fitting + tooLarge) / 2;
            (Fits(middle) ? fitting : tooLarge) = middle;
        }
        return fitting;
    }

    bool Fits(float size) {
        const bool keptWordsWhole = BreakLines(size);
        const glm::vec2 extent = Extent(size);
        return keptWordsWhole && extent.x <= _box.x + Tolerance && extent.y <= _box.y + Tolerance;
    }

    // Returns whether every word stayed whole.
    bool BreakLines(float size) {
        const float room = _format.Wrap ? (_box.x + Tolerance) / size : TextLayout::Unbounded;
        bool keptWordsWhole = true;
        _rows.clear();

        size_t first = 0;
        size_t lastBreak = 0;
        float width = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            const Item& item = _items[i];
            width += item.Width;
            // Blanks may hang over the edge, and a glyph without width stays with the one before
            // it. Requiring i > first gives each row at least one glyph, so the loop advances even
            // in a box narrower than a glyph.
            const bool overflows = width > room && i > first && item.Width > 0 && !IsBlank(item.Character);
            if (overflows || item.Character == U'\n') {
                if (overflows && lastBreak <= first) keptWordsWhole = false;
                // A newline stays at the end of its own row. An overflow goes back to the last
                // break within this row, or else splits the word before the current glyph; the
                // items after the break are then measured again.
                const size_t end = !overflows ? i + 1 : lastBreak > first ? lastBreak : i;
                _rows.push_back(Measure(first, end));
                first = end;
                i = end - 1;
                // A hyphen allows a break after it, unless it starts the row or follows a blank,
                // so the "-" of "-5" stays with its number.
                width = 0;
            } else if (item.Character == U' ' || (item.Character == U'-' && i > first && !IsBlankAt(i - 1))) {
                lastBreak = i + 1;
            }
        }
        // The last row may be empty, after a final newline or for an empty text, so there is at
        // least one row and a caret has a place to stand.
        _rows.push_back(Measure(first, _items.size()));
        return keptWordsWhole;
    }

    bool IsBlankAt(size_t item) const { return IsBlank(_items[item].Character); }

    Row Measure(size_t first, size_t end) const {
        // Starting at 0 lets a row of only small text be lower than normal; an empty row keeps the
        // height of unscaled text.
        Row row{first, end, 0, first < end ? 0.f : 1.f};
        float width = 0;
        for (size_t i = first; i < end; ++i) {
            width += _items[i].Width;
            if (!IsBlankAt(i)) row.Width = width;
            row.Scale = std::max(row.Scale, _items[i].Span->Scale);
        }
        return row;
    }

    glm::vec2 Extent(float size) const {
        glm::vec2 extent(0);
        for (const Row& row : _rows) {
            extent.x = std::max(extent.x, row.Width);
            // Line spacing applies between rows, not after the last: two rows at size 40 with a
            // spacing of 1.5 take 48 * 1.5 + 48 = 120.
            extent.y += row.Scale * LineHeight * (&row == &_rows.back() ? 1 : _format.LineSpacing);
        }
        return extent * size;
    }

    // Drops rows from the bottom but keeps the first, however low the box. The last row left then
    // gets an ellipsis if others were dropped, and so does any row that is too wide.
    void CutOverflow(float size) {
        const size_t rowCount = _rows.size();
        while (_rows.size() > 1 && Extent(size).y > _box.y + Tolerance) _rows.pop_back();

        const float room = (_box.x + Tolerance) / size;
        for (Row& row : _rows) {
            const bool losesFollowers = &row == &_rows.back() && _rows.size() < rowCount;
            if (row.First < row.End && (losesFollowers || row.Width > room)) EndWithEllipsis(row, room);
        }
    }

    void EndWithEllipsis(Row& row, float room) {
        std::vector<ShapedGlyph> ellipsis;
        _fonts.Shape(U"…", _format.Weight, ellipsis);
        const float ellipsisWidth = ellipsis.front().Advance * row.Scale;

        // The ellipsis takes the place of the first glyph that is cut.
        size_t kept = row.First;
        // Stopping one glyph short of the end leaves one to replace. With a room of 5 and all
        // widths 1, four glyphs stay and the fifth becomes the ellipsis.
        for (float width = ellipsisWidth; kept + 1 < row.End && width + _items[kept].Width <= room; ++kept)
            width += _items[kept].Width;
        while (kept > row.First && IsBlankAt(kept - 1)) --kept;

        Item& item = _items[kept];
        // Taking over the index of the replaced glyph keeps carets and partial drawing in step
        // with the text.
        ellipsis.front().Character = item.Shaped.Character;
        item = {ellipsis.front(), item.Span, U'…', ellipsisWidth};
        // The items after the ellipsis remain in the list but now lie outside the row, so Place
        // passes over them.
        row = Measure(row.First, kept + 1);
    }

    void Place(TextLayout& layout, float size) const {
        layout._fontSize = size;
        layout._size = Extent(size);
        // An unbounded side takes the text's own extent, which keeps the alignment below finite.
        const glm::vec2 box(std::isinf(_box.x) ? layout._size.x : _box.x, std::isinf(_box.y) ? layout._size.y : _box.y);

        float top = (box.y - layout._size.y) * Share(_format.VerticalAlign);
        for (const Row& row : _rows) {
            const float left = (box.x - row.Width * size) * Share(_format.Align);
            const float height = row.Scale * size * LineHeight;
            const size_t firstGlyph = layout._glyphs.size();

            glm::vec2 pen(left, top + row.Scale * size * Ascent);
            for (size_t i = row.First; i < row.End; ++i) {
                const auto& [shaped, span, character, width] = _items[i];
                const float glyphSize = span->Scale * size;
                layout._glyphs.push_back({shaped.Glyph, shaped.Character, pen + shaped.Offset * glyphSize, glyphSize,
                                          span->Fill, span->Bold && _format.Weight == FontWeight::Bold, span->Italic});
                // Width already includes the span's scale, so it is multiplied by the text's size
                // and not by glyphSize.
                pen.x += width * size;
            }

            const size_t endCharacter =
                row.End < _items.size() ? _items[row.End].Shaped.Character : _text.Characters.size();
            // The area reaches to the pen, so it includes the blanks at the row's end that
            // alignment ignored. That lets a caret stand after a typed space.
            layout._lines.push_back(
                {firstGlyph, layout._glyphs.size(), endCharacter, {{left, top}, {pen.x, top + height}}});
            top += height * _format.LineSpacing;
        }
    }

    Fonts& _fonts;
    const StyledText& _text;
    const TextFormat& _format;
    glm::vec2 _box;
    std::vector<Item> _items;
    std::vector<Row> _rows;
};

TextLayout::TextLayout(Fonts& fonts, std::string_view text, const TextFormat& format, glm::vec2 box) {
    // Written this way round so that NaN also leaves the layout empty.
    if (!(format.Size > 0)) return;
    StyledText styled = format.Markup ? StyledText::Parse(text, format.Size) : StyledText::Plain(text);
    Typesetter(fonts, styled, format, box).SetInto(*this);
    // Moved only now, because the Typesetter reads these characters until it is done.
    _characters = std::move(styled.Characters);
}

// The search stops before the last line, so an index beyond the text falls to that line and its
// right edge.
Rect TextLayout::Caret(size_t character) const {
    if (_lines.empty()) return {};
    const Line& line = *std::find_if(_lines.begin(), _lines.end() - 1,
                                     [&](const Line& candidate) { return character < candidate.EndCharacter; });
    size_t glyph = line.FirstGlyph;
    while (glyph < line.EndGlyph && _glyphs[glyph].Character < character) ++glyph;
    const float x = glyph < line.EndGlyph ? _glyphs[glyph].Pen.x : line.Area.Max.x;
    return {{x, line.Area.Min.y}, {x, line.Area.Max.y}};
}

size_t TextLayout::CharacterAt(glm::vec2 point) const {
    if (_lines.empty()) return 0;
    const Line& line = *std::find_if(_lines.begin(), _lines.end() - 1,
                                     [&](const Line& candidate) { return point.y < candidate.Area.Max.y; });
    // The middle of each glyph divides its two sides: for pens at 0 and 20, an x of 8 gives the
    // first glyph's character and 12 goes on to the next.
    for (size_t i = line.FirstGlyph; i < line.EndGlyph; ++i) {
        const bool isLast = i + 1 == line.EndGlyph;
        const float right = isLast ? line.Area.Max.x : _glyphs[i + 1].Pen.x;

        // The position after a line's last glyph already belongs to the next line.
        if (point.x < (_glyphs[i].Pen.x + right) / 2 || (isLast && &line != &_lines.back()))
            return _glyphs[i].Character;
    }
    return line.EndCharacter;
}

// Hidden glyphs are skipped rather than laid out anew, so text that is gradually revealed does not
// shift.
void TextLayout::Draw(Painter& painter, glm::vec2 origin, const TextInk& ink, size_t visibleCharacters) const {
    const auto drawLayer = [&](glm::vec2 offset, float outline, std::optional<Color> layerColor) {
        for (const PlacedGlyph& glyph : _glyphs) {
            const GlyphImage& image = *glyph.Glyph;
            if (glyph.Character >= visibleCharacters || !image.Image) continue;
            Rect rect = Rect{image.Bounds.Min * glyph.Size, image.Bounds.Max * glyph.Size}.Moved(glyph.Pen + offset);
            const Color fade = Color::White().WithAlpha(ink.Fill.A);
            if (image.IsPictogram) {
                // Pictograms have no distance field to grow, so they appear in the top layer
                // alone.
                if (!layerColor) painter.DrawPicture(image.Image, rect, {.Tint = fade});
                continue;
            }

            // A leaning glyph pivots on the baseline, not on the foot of its quad.
            const float lean = glyph.Italic ? ItalicLean : 0;
            // For a foot 0.2 ems below the baseline at size 40, this moves the quad 0.2 * 0.2 * 40
            // = 1.6 to the left.
            rect = rect.Moved({-lean * image.Bounds.Max.y * glyph.Size, 0});

            const Color color = layerColor ? *layerColor * fade : glyph.Fill ? *glyph.Fill * fade : ink.Fill;
            // Converts to a share of the field's range: an outline of 3 at size 40 is 0.075 ems,
            // or 0.2. Only half the range lies outside the glyph, so 0.5 is the limit, which an
            // outline of a sixth of the size plus the bold growth just stays under.
            const float grow = ((glyph.Bold ? BoldGrowth : 0) + outline / glyph.Size) / Fonts::FieldRange;
            painter.DrawField(image.Image, rect, color, grow, lean);
        }
    };

    // Layer by layer, so that no glyph's outline covers its neighbour.
    if (ink.ShadowColor.A > 0) drawLayer(origin + ink.ShadowOffset, ink.Outline, ink.ShadowColor);
    if (ink.Outline > 0) drawLayer(origin, ink.Outline, ink.OutlineColor);
    drawLayer(origin, 0, std::nullopt);
}

} // namespace vallowyn
