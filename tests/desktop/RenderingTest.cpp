/*
 * Draws boxes, pictures and text through a painter into one draw list, renders the list in an
 * off-screen window, and compares the pixels with worked-out colours. The fixture lays a white
 * ground first, a test adds its shapes on top, and ExpectPixels captures the list as it stands at
 * that moment. The later tests ask whether Present draws a frame at all, and whether a frame
 * redrawn in part equals one drawn whole. A test that clears the list also loses the white ground
 * and has to draw it again if it needs it.
 */
#include "base/io/Files.h"
#include "desktop/Pictures.h"
#include "desktop/Window.h"
#include "engine/content/ContentCatalog.h"
#include "engine/text/TextLayout.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color White = Color::White();

// Draws with the real shader on white, and looks at the pixels.
class Rendering : public LoopTest {
protected:
    // A box with no style given is plain white, which is what the tests expect wherever nothing
    // else was drawn.
    Rendering() { Paint.DrawBox(Whole, {}); }

    void ExpectPixels(std::initializer_list<std::pair<glm::ivec2, Color>> expected) {
        const Bitmap screen = Screen.Capture(List, Whole.Size());
        for (const auto& [point, color] : expected) {
            const Color seen = screen.At(point.x, point.y).ToColor();
            // The distance between the two colours may be just under 0.04, about ten steps of 255,
            // so that rounding passes: a half stored as 128/255 is 0.502. Alpha is not compared.
            EXPECT_LT(glm::length(glm::vec3(seen.R - color.R, seen.G - color.G, seen.B - color.B)), 0.04f)
                << fmt::format("at {},{} is {} {} {}", point.x, point.y, seen.R, seen.G, seen.B);
        }
    }

    // Red above and half-clear blue below.
    PicturePtr Flag() const {
        return Content.ReadPicture("flag", R"(<svg width="2" height="2"><rect width="2" height="1" fill="#f00"/>
            <rect y="1" width="2" height="1" fill="#00f" opacity="0.5"/></svg>)");
    }

    // Members are built in the order they are declared, so Typefaces must stand before Content,
    // and List and Rasters before Paint.
    const Rect Whole{{0, 0}, {100, 100}};
    Window Screen{Window::Kind::OffScreen};
    Fonts Typefaces;
    ContentCatalog Content{{}, Typefaces, std::make_shared<SdlPictureDecoder>()};
    Atlas Rasters;
    DrawList List;
    Painter Paint{List, Rasters};
};

TEST_F(Rendering, ABoxHasCrispEdgesOwnCornersABorderAndALip) {
    Paint.DrawBox(
        {{10, 10}, {90, 90}},
        {.Fill = Red, .Radii = {30, 0, 0, 0}, .Border = 4, .BorderColor = Blue, .Lip = 10, .LipColor = Green});
    // The lip takes the lowest 10 of the box, so the face spans rows 10 to 79 and the lip rows 80
    // to 89. The border of 4 covers rows 10 to 13 and ends at row 79. Only the top left corner is
    // round: its centre is (40, 40), and (14, 14) lies about 36 away, beyond the radius of 30,
    // while the square corner at (89, 10) is still border.
    ExpectPixels({{{50, 9}, White},
                  {{50, 10}, Blue},
                  {{50, 13}, Blue},
                  {{50, 14}, Red},
                  {{50, 79}, Blue},
                  {{50, 80}, Green},
                  {{50, 90}, White},
                  {{14, 14}, White},
                  {{89, 10}, Blue}});
}

TEST_F(Rendering, GradientsAndShadowsShadeEvenly) {
    Paint.DrawBox({{0, 0}, {40, 100}}, {.Fill = Red, .FillTo = Blue});
    Paint.DrawBox({{60, 10}, {100, 50}}, {.ShadowColor = Color::Black(), .ShadowOffset = {0, 20.5f}, .ShadowBlur = 10});
    // The shadow's lower edge is at 50 + 20.5 = 70.5, the very centre of pixel row 70, so that
    // pixel is half dark. Row 81 is 11 below the edge, beyond the blur of 10.
    ExpectPixels({{{20, 0}, Red}, {{20, 50}, {0.5f, 0, 0.5f}}, {{80, 70}, {0.5f, 0.5f, 0.5f}}, {{80, 81}, White}});
}

TEST_F(Rendering, FillsShowTheirShare) {
    Paint.DrawBox({{0, 0}, {50, 50}}, {.Fill = Red}, {FillMethod::Clockwise, 0.3f});
    Paint.DrawBox({{50, 0}, {100, 50}}, {.Fill = Green}, {FillMethod::BottomToTop, 0.2f});
    Paint.DrawPicture(Flag(), {{0, 50}, {100, 100}}, {}, {FillMethod::LeftToRight, 0.25f});
    // Clockwise starts at the top: 0.3 of a turn is 108 degrees, and seen from the centre (48, 29)
    // lies at about 101 and (48, 36) at about 116. A fifth of 50 rows from the bottom starts at
    // row 40, and a quarter of 100 columns ends after column 24.
    ExpectPixels({{{48, 1}, Red},
                  {{48, 29}, Red},
                  {{48, 36}, White},
                  {{22, 5}, White},
                  {{75, 39}, White},
                  {{75, 40}, Green},
                  {{24, 60}, Red},
                  {{25, 60}, White}});
}

TEST_F(Rendering, PicturesAreUprightBlendedGreyedOutlinedAndClipped) {
    Paint.DrawPicture(Flag(), {{0, 0}, {40, 40}});
    Paint.DrawPicture(Flag(), {{55, 5}, {95, 45}}, {.Saturation = 0, .Outline = 4, .OutlineColor = Green});
    // The blue box covers the whole screen, so the clip alone confines it. A radius of 20 on a
    // square of 40 makes a circle around (20, 80), and (2, 62) is about 25 from its centre.
    List.PushClip({{0, 60}, {40, 100}}, 20);
    Paint.DrawBox(Whole, {.Fill = Blue});
    ExpectPixels({{{0, 0}, Red},
                  {{39, 39}, {0.5f, 0.5f, 1}},
                  {{70, 10}, {0.3f, 0.3f, 0.3f}},
                  {{70, 3}, Green},
                  {{20, 80}, Blue},
                  {{2, 62}, White},
                  {{41, 80}, White}});
}

TEST_F(Rendering, GlyphsAreSolidInsideTheirOutlineAndPictogramsKeepTheirColour) {
    const TextFormat centred{.Size = 100, .Align = TextAlign::Center, .VerticalAlign = TextVerticalAlign::Middle};
    TextLayout(Typefaces, "I", centred, Whole.Size()).Draw(Paint, {0, 0}, {Red, 8, Blue});
    Paint.DrawPicture(Content.GetPicture("🟥"), {{0, 0}, {20, 20}}, {.Tint = Red});
    ExpectPixels({{{50, 50}, Red}, {{60, 50}, Blue}, {{67, 50}, White}, {{10, 10}, {0.96f, 0, 0}}});
}

TEST_F(Rendering, ASavedScreenReadsBackAndABrokenOneIsReported) {
    const ScratchFolder folder;
    // The shots folder does not exist yet in the fresh scratch folder, so saving has to make it.
    SavePng(Bitmap({4, 2}, Color32::From(Green)), folder.Path() / "shots/Green.png");
    const std::string png = ReadFile(folder.Path() / "shots/Green.png").value();

    Paint.DrawPicture(Content.ReadPicture("whole", png), {{0, 0}, {100, 50}});
    // Forty bytes hold the PNG signature of 8 and the header chunk of 25, but no pixel data, so
    // the header is whole and decoding must still fail. Drawing the broken picture must not stop
    // the test.
    Paint.DrawPicture(Content.ReadPicture("cut short", png.substr(0, 40)), {{0, 50}, {100, 100}});
    ExpectPixels({{{0, 0}, Green}, {{99, 49}, Green}});
    EXPECT_TRUE(Logged.Saw("\"cut short\" is broken"));
}

TEST_F(Rendering, AFrameIsDrawnOnlyWhenItLooksDifferent) {
    EXPECT_TRUE(Screen.Present(List));
    EXPECT_FALSE(Screen.Present(List));

    // The list is built anew with the same content, so the frames must be compared by what they
    // hold and not by whether the list was touched.
    List.Clear();
    Paint.DrawBox(Whole, {});
    EXPECT_FALSE(Screen.Present(List));
    Screen.Invalidate();
    EXPECT_TRUE(Screen.Present(List));

    List.Clear();
    Paint.DrawBox(Whole, {.Fill = Red});
    EXPECT_TRUE(Screen.Present(List));
}

TEST_F(Rendering, WhereNothingIsDrawnTheBackdropShowsAfterSomethingMovedAway) {
    const Color backdrop = Color::FromRgb(0x22302A);
    const auto redAt = [&](glm::vec2 corner) {
        // Clearing takes away the fixture's white ground too, which is what lets the backdrop
        // show.
        List.Clear();
        Paint.DrawBox(Rect::FromSize(corner, {30, 30}), {.Fill = Red});
    };
    redAt({10, 10});
    EXPECT_TRUE(Screen.Present(List));
    ExpectPixels({{{20, 20}, Red}, {{60, 60}, backdrop}});
    redAt({50, 50});
    ExpectPixels({{{20, 20}, backdrop}, {{60, 60}, Red}, {{5, 95}, backdrop}});
}

// The kept picture is drawn only where the list changed, so each step must look as if it were drawn whole.
TEST_F(Rendering, WhatIsDrawnWhereTheFrameChangedLooksAsIfDrawnWhole) {
    // A step names only what differs from these defaults, and the rows below repeat earlier
    // changes, so that neighbouring steps differ in one thing.
    struct Step {
        const char* What;
        glm::vec2 RedCorner{10, 10};
        bool IsRedOnTop = true;
        const char* Text = "I";
        bool HasFlag = true;
        Color BlueFill = Blue;
    };
    const Step steps[] = {
        {"the first frame"},
        {"nothing changed"},
        {"the red box moved", {30, 20}},
        {"the boxes changed places", {30, 20}, false},
        {"the text changed", {30, 20}, false, "L"},
        {"the flag went", {30, 20}, false, "L", false},
        {"a colour changed", {30, 20}, false, "L", false, Green},
    };
    const PicturePtr flag = Flag();
    const TextFormat centred{.Size = 60, .Align = TextAlign::Center, .VerticalAlign = TextVerticalAlign::Middle};
    const auto draw = [&](const Step& step) {
        List.Clear();
        Paint.DrawBox(Whole, {});
        // The red and blue boxes overlap in both red positions, so a change of their order changes
        // pixels.
        const auto red = [&] { Paint.DrawBox(Rect::FromSize(step.RedCorner, {30, 30}), {.Fill = Red, .Radii{8}}); };
        const auto blue = [&] { Paint.DrawBox({{25, 15}, {70, 45}}, {.Fill = step.BlueFill}); };
        if (!step.IsRedOnTop) red();
        blue();
        if (step.IsRedOnTop) red();
        if (step.HasFlag) Paint.DrawPicture(flag, {{60, 60}, {90, 90}});
        List.PushClip({{0, 50}, {60, 100}}, 10);
        TextLayout(Typefaces, step.Text, centred, {60, 50}).Draw(Paint, {0, 50}, {Blue, 4, Red});
        List.PopClip();
    };

    // The window's first frame is drawn straight to it, and the kept picture is made at the next.
    draw(steps[2]);
    EXPECT_TRUE(Screen.Present(List));
    draw(steps[3]);
    EXPECT_TRUE(Screen.Present(List));

    for (const Step& step : steps) {
        draw(step);
        // This capture builds on the picture kept from the step before.
        const Bitmap kept = Screen.Capture(List, Whole.Size());
        // A picture of another size is drawn whole, and so is the next one at this size.
        Screen.Capture(List, {1, 1});
        const Bitmap whole = Screen.Capture(List, Whole.Size());
        // No tolerance here: a half-clear flag or a soft edge blended twice over old pixels would
        // differ at once.
        EXPECT_TRUE(kept.Pixels == whole.Pixels) << step.What;
    }
}

} // namespace
} // namespace vallowyn
