/*
 * Draws boxes and pictures through a Painter into a DrawList and checks the quads, batches and
 * atlas pages that result. Drawing a picture only reserves room for its raster in the Atlas; its
 * Paint function runs when the page is asked for pending work, which PaintPages does in place of a
 * renderer. Tests that compare Painted therefore call PaintPages first. Weak pointers to pages
 * show when the atlas and the lists have let go of them.
 */
#include "engine/render/Painter.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "engine/render/Atlas.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Drawing : public testing::Test {
protected:
    // Each call makes a new picture, and the atlas keeps rasters per picture, so two of the same
    // size still get a raster each. To test reuse, draw the same pointer again. Paint notes the
    // size it was asked for, in pixels.
    PicturePtr MakePicture(glm::vec2 size, Insets borders = {}) {
        return std::make_shared<Picture>(Picture{.Size = size, .Borders = borders, .Paint = [this](glm::ivec2 wanted) {
                                                     Painted.push_back(wanted);
                                                     return Bitmap(wanted);
                                                 }});
    }

    void PaintPages() {
        // A batch of plain shapes may have no page. A page that several batches share is painted
        // once, since nothing is pending the second time.
        for (const DrawBatch& batch : List.Batches())
            if (batch.Page) batch.Page->PaintPending([](glm::ivec2, const Bitmap&) {});
    }

    std::vector<glm::ivec2> Painted;
    DrawList List;
    Atlas Rasters;
    // Declared after List and Rasters because it is built on both.
    Painter Paint{List, Rasters};
    const Rect Square{{0, 0}, {100, 100}};
};

TEST_F(Drawing, ShapesAndPicturesShareOneBatchUntilTheClipChanges) {
    DrawList element;
    Painter(element, Rasters).DrawPicture(MakePicture({10, 10}), Square);

    Paint.DrawBox(Square, {.Lip = 5, .ShadowColor = Color::Black()});
    List.Append(element);
    Paint.DrawBox(Square, {});
    Paint.DrawPicture(MakePicture({20, 10}), Square);
    // Nested clips intersect: 0 to 50 and 20 to 90 leave 20 to 50. Nothing is drawn under the
    // outer clip alone, so it makes no batch.
    List.PushClip({{0, 0}, {50, 50}});
    List.PushClip({{20, 20}, {90, 90}});
    List.Append(element);
    List.PopClip();
    List.PopClip();
    List.Append(element);

    ASSERT_EQ(List.Batches().size(), 3u);
    // The box with a lip and a shadow takes three quads, and the cached picture, the plain box and
    // the second picture one each.
    EXPECT_EQ(List.Batches()[0].Count, 6u);
    EXPECT_EQ(List.Batches()[1].Clip.Area, (Rect{{20, 20}, {50, 50}}));
    EXPECT_EQ(List.Batches()[2].Clip, DrawClip{});
    // Six quads in the first batch and one in the clipped batch come before it.
    EXPECT_EQ(List.Batches()[2].First, 7u);
}

TEST_F(Drawing, ACachedListAppendedMovedAndFadedEqualsOnePaintedThere) {
    const Affine2 moved = Affine2::Translation({30, 40});
    const Color faded = Color::White().WithAlpha(0.5f);
    const BoxStyle style{.Fill = Color::FromRgb(0x5FB84A), .Border = 4};
    Paint.DrawBox(Square, style);

    DrawList appended;
    appended.Append(List, moved, faded);
    DrawList painted;
    Painter(painted, Rasters, moved, faded).DrawBox(Square, style);

    // Lists compare exactly, so Append must arrive at the same numbers as a Painter that was given
    // the same transform and tint.
    EXPECT_EQ(appended, painted);
    EXPECT_NE(appended, List);
}

TEST_F(Drawing, APictureIsPaintedOnlyForARendererAndAtTheSizeShown) {
    const PicturePtr picture = MakePicture({20, 10});
    // The raster follows the size on the screen, not the rectangle passed in: 600 by 300 at half
    // scale asks for 300 by 150.
    Painter(List, Rasters, Affine2::Scaling({0.5f, 0.5f})).DrawPicture(picture, {{0, 0}, {600, 300}});
    // Close enough to 300 by 150 to reuse that raster; 60 by 30 below is too far off and gets its
    // own.
    Paint.DrawPicture(picture, {{0, 0}, {290, 145}});
    Paint.DrawPicture(picture, {{0, 0}, {60, 30}});
    EXPECT_THAT(Painted, IsEmpty());

    PaintPages();
    // The second call must paint nothing, as the first left nothing pending.
    PaintPages();
    EXPECT_THAT(Painted, ElementsAre(glm::ivec2(300, 150), glm::ivec2(60, 30)));
}

TEST_F(Drawing, APulsingPictureNeedsOnlyAFewRasters) {
    const PicturePtr picture = MakePicture({1, 1});
    // The growth swings between 0 and 50 nearly five times, and hardly two frames ask for the same
    // size. A raster for each size would mean hundreds of paintings.
    for (int frame = 0; frame < 600; ++frame)
        Paint.DrawPicture(picture, Square.Grown(25 + 25 * std::sin(float(frame) / 20)));
    PaintPages();
    EXPECT_LE(Painted.size(), 6u);
}

TEST_F(Drawing, AnAtlasOverItsBudgetLetsGoOfThePagesThatNoListUses) {
    Atlas small(1'500'000);
    // The returned region ends with this statement, so only the atlas still holds the page.
    const std::weak_ptr<AtlasPage> unused = small.Find(MakePicture({1000, 1000}), 1).Page;
    Painter(List, small).DrawPicture(MakePicture({1, 1}), {{0, 0}, {1000, 1000}});
    // This third raster takes the atlas over its budget. The first page goes, while the second
    // stays because List draws it, and it can still be painted.
    small.Find(MakePicture({1000, 1000}), 1);

    EXPECT_TRUE(unused.expired());
    PaintPages();
    EXPECT_THAT(Painted, ElementsAre(glm::ivec2(1000)));
}

TEST_F(Drawing, APageOfItsOwnGoesWithTheLastListThatDrawsItAndComesBackPaintedAnew) {
    const PicturePtr keyArt = MakePicture({700, 900});
    const Rect shown{{0, 0}, {700, 900}};
    // A small raster lands on a shared page, in contrast to the large key art, which gets a page
    // to itself.
    const std::weak_ptr<AtlasPage> shared = Rasters.Find(MakePicture({10, 10}), 1).Page;
    DrawList kept;
    Painter(kept, Rasters).DrawPicture(keyArt, shown);
    Paint.DrawPicture(keyArt, shown);
    PaintPages();
    const std::weak_ptr<AtlasPage> own = List.Batches()[0].Page;

    for (DrawList* list : {&kept, &List}) {
        // Checked before each list is cleared: in the second round kept is already empty, and List
        // alone still holds the page.
        EXPECT_FALSE(own.expired());
        list->Clear();
        Rasters.ForgetUndrawn(Atlas::Undrawn::Every);
    }
    EXPECT_TRUE(own.expired());
    EXPECT_FALSE(shared.expired()) << "a shared page holds others' rasters too";

    // The raster went with its page, so drawing the picture again reserves a new one and Paint
    // runs a second time at the same size.
    Paint.DrawPicture(keyArt, shown);
    PaintPages();
    EXPECT_THAT(Painted, ElementsAre(glm::ivec2(700, 900), glm::ivec2(700, 900)));
}

TEST_F(Drawing, AResizedPictureLetsGoOfItsOldRasterWhileAnUnseenOneKeepsItsOwn) {
    // What lies off the screen for a while is not painted again when it comes back.
    const PicturePtr unseen = MakePicture({600, 600});
    const PicturePtr zoomed = MakePicture({600, 600});
    const std::weak_ptr<AtlasPage> unseenPage = Rasters.Find(unseen, 1).Page;
    const std::weak_ptr<AtlasPage> before = Rasters.Find(zoomed, 1).Page;

    // 1500 is 2.5 times the picture's size, so zoomed now has a newer raster than the one found at
    // scale 1. The picture unseen has just the one, which OfResizedPictures spares.
    Paint.DrawPicture(zoomed, {{0, 0}, {1500, 1500}});
    Rasters.ForgetUndrawn(Atlas::Undrawn::OfResizedPictures);

    EXPECT_TRUE(before.expired());
    EXPECT_FALSE(unseenPage.expired());
    EXPECT_EQ(Rasters.Find(zoomed, 2.5f).Page, List.Batches()[0].Page);
}

TEST_F(Drawing, ARasterIsPaintedAtTheSizeDrawnUpToTheLimitAndMagnifiedBeyond) {
    Rasters.LimitSide(1000);
    const PicturePtr ground = MakePicture({600, 300});
    // Zoom 5 asks for 3000 by 1500; the longer side is held to 1000 and the shape kept, which
    // gives 1000 by 500. Zoom 7 ends at the same size and reuses that raster.
    for (const float zoom : {1.f, 5.f, 7.f}) Paint.DrawPicture(ground, {{0, 0}, glm::vec2(600, 300) * zoom});
    PaintPages();
    EXPECT_THAT(Painted, ElementsAre(glm::ivec2(600, 300), glm::ivec2(1000, 500)));
}

TEST_F(Drawing, SoftArtIsPaintedAtItsShareOfThePixelsShownAndMagnifiedToFill) {
    auto mist = std::make_shared<Picture>(*MakePicture({600, 300}));
    mist->Detail = 0.5f;
    // Drawn twice because the raster is smaller than what is shown: the second frame must accept
    // it as fitting and not reserve another.
    for (int frame = 0; frame < 2; ++frame) Paint.DrawPicture(mist, {{0, 0}, {600, 300}});
    PaintPages();
    EXPECT_THAT(Painted, ElementsAre(glm::ivec2(300, 150)));
    ASSERT_EQ(List.Quads().size(), 2u);
    EXPECT_EQ(List.Quads()[1].Corners[3], glm::vec2(600, 300));
}

TEST_F(Drawing, SmallRastersSharePagesAndALongOneGetsAPageOfItsOwnSize) {
    // A page holds its whole texture from the start: a long raster on a shared page would leave most of it unused.
    const AtlasRegion small = Rasters.Find(MakePicture({300, 200}), 1);
    const AtlasRegion other = Rasters.Find(MakePicture({200, 300}), 1);
    const AtlasRegion longer = Rasters.Find(MakePicture({700, 90}), 1);

    EXPECT_EQ(small.Page, other.Page);
    EXPECT_EQ(small.Page->Size(), glm::ivec2(Atlas::PageSide));
    // 700 by 90 and a rim of one pixel on every side.
    EXPECT_EQ(longer.Page->Size(), glm::ivec2(702, 92));
}

TEST_F(Drawing, NoPageHasASideOfAPowerOfTwoAndEachRasterKeepsItsPixels) {
    // The software rasteriser compiles its shader anew for a texture whose side is a power of two.
    for (const glm::ivec2 size : {glm::ivec2(300, 200), glm::ivec2(1022, 126), glm::ivec2(702, 510)}) {
        const AtlasRegion region = Rasters.Find(MakePicture(size), 1);
        const glm::ivec2 page = region.Page->Size();
        for (const int side : {page.x, page.y}) EXPECT_NE(side & (side - 1), 0) << side << " for " << size.x;
        EXPECT_EQ(region.Size, size);
        // Uv is a share of the page, so it must be worked out from the page's real size, or the
        // raster would be drawn stretched.
        EXPECT_NEAR(region.Uv.Size().x * float(page.x), float(size.x), 1e-3f);
        EXPECT_NEAR(region.Uv.Size().y * float(page.y), float(size.y), 1e-3f);
    }
}

TEST_F(Drawing, TheIslandsSmallRastersOfManyHeightsShareOnePageAndOneBatch) {
    // The sizes that the island's plants, pieces, animals and node art take on the reference phone, in the order
    // drawn: a third of them spilled onto a second page, and panning interleaved the two pages.
    constexpr int Sides[] = {117, 117, 117, 66,  66,  82,  82, 107, 107, 127, 127, 117, 56,  160, 46,  52,  199, 70,
                             117, 117, 62,  41,  117, 117, 68, 56,  66,  82,  107, 127, 127, 53,  48,  117, 189, 117,
                             71,  123, 123, 127, 117, 117, 61, 62,  89,  78,  117, 117, 117, 127, 117, 127, 117, 92};
    Paint.DrawPicture(MakePicture({244, 203}), {{0, 0}, {244, 203}});
    Paint.DrawPicture(MakePicture({223, 186}), {{0, 0}, {223, 186}});
    for (const int side : Sides) Paint.DrawPicture(MakePicture({side, side}), {{0, 0}, glm::vec2(side)});

    // A batch has one page, so a single batch means that no raster spilled onto another.
    EXPECT_EQ(List.Batches().size(), 1u);
}

TEST_F(Drawing, RastersNeverOverlap) {
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 300; ++i) {
        // Fixed but scattered sizes, 20 to 419 wide and 20 to 319 high; for i = 1 it is 57 by 111.
        const AtlasRegion region = Rasters.Find(MakePicture({20 + i * 37 % 400, 20 + i * 91 % 300}), 1);
        // The union with the unit square stays the unit square only if the region lies wholly
        // inside its page.
        EXPECT_EQ(region.Uv.Union({{0, 0}, {1, 1}}), (Rect{{0, 0}, {1, 1}}));
        for (const AtlasRegion& other : regions)
            EXPECT_FALSE(other.Page == region.Page && other.Uv.Overlaps(region.Uv));
        regions.push_back(region);
    }
}

TEST_F(Drawing, SlicingKeepsTheFrameAndShrinksItOnlyWhenThereIsNoRoom) {
    Paint.DrawSliced(MakePicture({40, 40}, {10, 10, 10, 10}), {{0, 0}, {200, 10}});

    // Without room for a middle row, six patches remain.
    ASSERT_EQ(List.Quads().size(), 6u);
    // Top and bottom borders need 20 but have 10, so each shrinks to 5. The side borders have room
    // and stay 10 wide.
    EXPECT_EQ(List.Quads()[0].Corners[3], glm::vec2(10, 5));
    EXPECT_EQ(List.Quads()[5].Corners[0], glm::vec2(190, 5));
}

TEST_F(Drawing, TheLastTileIsCutAndNotSqueezed) {
    Paint.DrawTiled(MakePicture({40, 40}), {{0, 0}, {100, 40}}, {40, 40});

    ASSERT_EQ(List.Quads().size(), 3u);
    const auto uvWidth = [](const Quad& quad) { return quad.Uvs[1].x - quad.Uvs[0].x; };
    EXPECT_EQ(List.Quads()[2].Corners[3], glm::vec2(100, 40));
    // 100 holds two and a half tiles of 40, so the last is 20 wide and shows half of the picture's
    // width.
    EXPECT_FLOAT_EQ(uvWidth(List.Quads()[2]), uvWidth(List.Quads()[0]) / 2);
}

// Filtering reads one pixel beyond a raster, so each is painted with a rim that repeats its edge. A large raster is
// uploaded as it is and its rim apart; the page ends up the same either way.
TEST(AtlasPages, EveryRasterLandsWithARimThatRepeatsItsEdge) {
    const auto gradient = [](glm::ivec2 size) {
        Bitmap bitmap(size);
        // Each pixel encodes its place, so a raster shifted by one pixel is noticed. Values wrap
        // beyond 255, but neighbours still differ.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) bitmap.At(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x + y), 255};
        return bitmap;
    };
    for (const glm::ivec2 size : {glm::ivec2(12, 7), glm::ivec2(300, 260)}) {
        SCOPED_TRACE(size.x);
        AtlasPage page({320, 280});
        // The corner of the raster itself; its rim starts one pixel further up and left.
        const glm::ivec2 at = *page.Reserve(std::make_shared<Picture>(Picture{.Size = size, .Paint = gradient}), size);
        Bitmap uploaded(page.Size());
        int uploads = 0;
        // Collects the uploads as a texture would. Their number is left open, since a raster may
        // come in several parts.
        page.PaintPending([&](glm::ivec2 position, const Bitmap& pixels) {
            ++uploads;
            for (int y = 0; y < pixels.Size.y; ++y)
                for (int x = 0; x < pixels.Size.x; ++x) uploaded.At(position.x + x, position.y + y) = pixels.At(x, y);
        });
        EXPECT_GE(uploads, 1);

        const Bitmap raster = gradient(size);
        for (int y = -1; y <= size.y; ++y)
            for (int x = -1; x <= size.x; ++x) {
                // Outside the raster the nearest edge pixel is expected: (-1, -1) repeats (0, 0).
                const Color32 edge = raster.At(std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1));
                ASSERT_EQ(uploaded.At(at.x + x, at.y + y), edge) << x << ", " << y;
            }
    }
}

} // namespace
} // namespace vallowyn
