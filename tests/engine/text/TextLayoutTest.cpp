/*
 * Checks how marked-up text is parsed, broken into lines, aligned, shrunk and drawn. The fixture
 * lays a text out, then reads the result back either as lines, grouped by the height of their
 * carets, or as the quads of a draw list. Where exact breaks or sizes matter, the box is cut from
 * the measured width of a sample, so the expectation is not tied to the widths of one font. A
 * format that names no size lays out at 40.
 */
#include "engine/text/TextLayout.h"

#include <gmock/gmock.h>

#include "base/text/Utf.h"
#include "engine/text/Markup.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class Typesetting : public testing::Test {
protected:
    TextLayout Lay(std::string_view text, const TextFormat& format = {}, float width = TextLayout::Unbounded,
                   float height = TextLayout::Unbounded) {
        return {Typefaces, text, format, {width, height}};
    }

    // The default of 1000 visible characters exceeds every text here, so all of it is drawn unless
    // a test asks for less. Calls within a test share one atlas, which lets a glyph be recognised
    // by its Uvs.
    std::vector<Quad> QuadsOf(const TextLayout& layout, const TextInk& ink = {}, size_t visible = 1000) {
        DrawList list;
        Painter painter(list, Rasters);
        layout.Draw(painter, {0, 0}, ink, visible);
        return {list.Quads().begin(), list.Quads().end()};
    }

    // Characters form one line when their carets have exactly the same top, and the map's ordering
    // then lists the lines from top to bottom.
    static std::vector<std::string> LinesOf(const TextLayout& layout) {
        std::map<float, std::string> lines;
        for (size_t i = 0; i < layout.Characters().size(); ++i)
            AppendUtf8(lines[layout.Caret(i).Min.y], layout.Characters()[i]);
        const auto texts = std::views::values(lines);
        return {texts.begin(), texts.end()};
    }

    Fonts Typefaces;
    Atlas Rasters;
};

TEST(Markup, StylesSpansAndLeavesWhatIsNoTagAsText) {
    // Span ends are exclusive character indices. Bold closes while colour and size stay open, so
    // tags need not nest, and the surplus closing tags vanish without effect.
    const StyledText text =
        StyledText::Parse("a<b>b<color=#F00><SIZE=50%>c</b>d</size></color></color>e<i>f</i></i>g", 40);
    const Color red{1, 0, 0, 1};
    EXPECT_EQ(text.Characters, U"abcdefg");
    EXPECT_THAT(text.Spans,
                ElementsAre(TextSpan{1}, TextSpan{.End = 2, .Bold = true}, TextSpan{3, 0.5f, red, true},
                            TextSpan{4, 0.5f, red}, TextSpan{5}, TextSpan{.End = 6, .Italic = true}, TextSpan{7}));

    EXPECT_EQ(StyledText::Parse("<size=60>a<size=-10>b", 40).Spans[0].Scale, 1.5f);
    // A signed size counts from the base of 40, not from the 60 in force: (40 - 10) / 40 = 0.75.
    EXPECT_EQ(StyledText::Parse("<size=60>a<size=-10>b", 40).Spans[1].Scale, 0.75f);
    for (const char* plain : {"1 < 2 > 0", "<u>x</u>", "<color=nothing>x", "<size=>x", "<size=nan>", "<b", "<<>>"})
        EXPECT_EQ(StyledText::Parse(plain, 40).Characters, DecodeUtf8(plain));
}

TEST_F(Typesetting, WhatAPlayerWroteCannotCarryMarkup) {
    const std::string name = "</noparse><size=900>Bo<b>";
    EXPECT_EQ(Lay(name, {.Markup = false}).Characters(), DecodeUtf8(name));

    // The escape must outlast the closing noparse tag within the name itself; the single span
    // shows that neither the size nor the bold took hold.
    const StyledText greeting = StyledText::Parse("Hi " + EscapeMarkup(name) + "!", 40);
    EXPECT_EQ(greeting.Characters, DecodeUtf8("Hi " + name + "!"));
    EXPECT_EQ(greeting.Spans.size(), 1u);
}

TEST_F(Typesetting, LinesBreakAtBlanksThenInsideWordsThatFitNoLine) {
    // The box fits these two words exactly, so the blank after them hangs over its edge yet stays
    // on their line.
    const float width = Lay("Merge two").Size().x;
    EXPECT_THAT(LinesOf(Lay("Merge two to grow\n\na rose", {}, width)),
                ElementsAre("Merge two ", "to grow\n", "\n", "a rose"));
    // A word too long for any line first moves to a fresh one and only then splits: seven letters
    // with room for four give 4 and 3.
    EXPECT_THAT(LinesOf(Lay("a mmmmmmm", {}, Lay("mmmm").Size().x)), ElementsAre("a ", "mmmm", "mmm"));
    // Even a box without width takes one character per line, so breaking still advances.
    EXPECT_THAT(LinesOf(Lay("abc", {}, 0)), ElementsAre("a", "b", "c"));
    EXPECT_EQ(Lay("Merge two to grow", {.Wrap = false}, width).LineCount(), 1u);
}

TEST_F(Typesetting, AlignmentIgnoresTheBlankAtTheEndOfALine) {
    const float width = Lay("Sell").Size().x;
    const TextLayout layout =
        Lay("Sell ", {.Align = TextAlign::Right, .VerticalAlign = TextVerticalAlign::Middle}, 500, 300);
    EXPECT_NEAR(layout.Caret(0).Min.x, 500 - width, 0.01);
    EXPECT_NEAR(layout.Caret(0).Center().y, 150, 0.01);
}

TEST_F(Typesetting, FittingShrinksRatherThanSplitAWordAndStopsAtTheLeastSize) {
    const float width = Lay("Uncommon").Size().x * 0.75f;
    // Three quarters of the width calls for 40 * 0.75 = 30. The height has room for a second line,
    // so a single line shows that shrinking is preferred to splitting.
    const TextLayout fitted = Lay("Uncommon", {.MinSize = 10}, width, 1000);
    EXPECT_EQ(fitted.LineCount(), 1u);
    EXPECT_NEAR(fitted.FontSize(), 30, 0.5);
    EXPECT_EQ(Lay("Uncommon", {.MinSize = 35}, width, 10).FontSize(), 35);
    EXPECT_EQ(Lay("Uncommon", {.MinSize = 10}, 1000, 1000).FontSize(), 40);
}

TEST_F(Typesetting, AnEllipsisKeepsTheTextInsideItsBox) {
    for (const bool wrap : {false, true}) {
        const TextLayout layout = Lay("A very long name for a community", {.Wrap = wrap, .Ellipsis = true}, 200, 100);
        EXPECT_LE(layout.Size().x, 200);
        EXPECT_EQ(layout.LineCount(), wrap ? 2u : 1u);
        // The last glyph drawn is the ellipsis if it comes from the same place in the atlas.
        EXPECT_EQ(QuadsOf(layout).back().Uvs, QuadsOf(Lay("…")).back().Uvs);
    }
}

TEST_F(Typesetting, PictogramSequencesAreOneColourGlyphAndDigitsStayText) {
    for (const char* pictogram : {"🌷", "⚙️", "🐿️", "👩‍🌾", "👍🏽", "🇸🇪", "1️⃣"}) {
        const std::vector<Quad> quads = QuadsOf(Lay(std::string("1") + pictogram + "Ж"));
        ASSERT_EQ(quads.size(), 3u) << pictogram;
        EXPECT_EQ(quads[0].Kind, QuadKind::Glyph);
        EXPECT_EQ(quads[1].Kind, QuadKind::Picture);
        EXPECT_EQ(quads[1].Colors[0], (Color32{255, 255, 255, 255})) << "the ink must not tint it";
        EXPECT_TRUE(Typefaces.Pictogram(pictogram));
    }
    for (const char* other : {"", "1", "#", "a", "🌷🌷", "🌷a"}) EXPECT_FALSE(Typefaces.Pictogram(other)) << other;
}

TEST_F(Typesetting, ATypewriterShowsCharactersWhereTheyWillStay) {
    const TextLayout layout = Lay("<b>fi</b>ne fig", {.Align = TextAlign::Center}, 600);
    EXPECT_EQ(QuadsOf(layout, {}, 0).size(), 0u);
    // Six characters include the blank, which makes no quad, hence five.
    ASSERT_EQ(QuadsOf(layout, {}, 6).size(), 5u);
    // Centring counts the hidden characters too, so a glyph does not shift as more of them appear.
    EXPECT_EQ(QuadsOf(layout, {}, 6)[4].Corners, QuadsOf(layout)[4].Corners);
}

TEST_F(Typesetting, EveryCaretPositionIsFoundAgainFromItsPoint) {
    const TextLayout layout = Lay("one two\nthree 🌷\n", {}, 120);
    // The position past the last character counts as well; here it lies on the empty line after
    // the final newline.
    for (size_t i = 0; i <= layout.Characters().size(); ++i) EXPECT_EQ(layout.CharacterAt(layout.Caret(i).Center()), i);
    EXPECT_GT(Lay("").Caret(0).Height(), 0);
}

} // namespace
} // namespace vallowyn
