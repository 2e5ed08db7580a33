/*
 * Checks that painted drawings are kept as files and read back, by counting how often the painter
 * behind the cache is asked to paint. The tests open a cache over the fixture's folder, draw
 * through it and look at the count: a rise means a painting, an unchanged count means the kept
 * picture was used. Where a file is read back or replaced, the pixels are compared as well, since
 * the count alone would not show a wrong picture.
 */
#include "engine/content/DrawingCache.h"

#include "base/io/Files.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

namespace fs = std::filesystem;

// Paints a drawing as a square whose colours come from its text, and counts its paintings.
class CountingPainter final : public IPictureDecoder {
public:
    std::optional<Bitmap> DecodeBitmap(std::string_view) override { return std::nullopt; }
    std::optional<Bitmap> DrawSvg(std::string_view text, int width) override {
        // Counted before the text is looked at, so a drawing that fails counts as a painting too.
        ++Paintings;
        if (text == "broken") return std::nullopt;
        Bitmap bitmap({width, width});
        // The index wraps at 256 and the text gives its length and first letter, so "<svg/>" puts
        // {1, 6, '<', 255} at index 257. Shifted pixels or another text's picture would not
        // compare equal.
        for (std::size_t at = 0; at < bitmap.Pixels.size(); ++at)
            bitmap.Pixels[at] = {uint8_t(at), uint8_t(text.size()), uint8_t(text.front()), 255};
        return bitmap;
    }

    int Paintings = 0;
};

constexpr int Large = 300;

class DrawingCacheTest : public LoopTest {
protected:
    // Caches opened one after another share the painter and the folder, which is how a test plays
    // a second start of the program.
    DrawingCache Open(std::uintmax_t largestBytes = 64 << 20) {
        return DrawingCache(Painter, Folder.Path() / "drawings", largestBytes);
    }

    std::shared_ptr<CountingPainter> Painter = std::make_shared<CountingPainter>();
    ScratchFolder Folder;
};

TEST_F(DrawingCacheTest, ADrawingIsPaintedOnceAcrossStartsAndAgainForNewArtOrSize) {
    // Painted by a painter of its own, so that the expected picture does not add to the count.
    const Bitmap painted = *CountingPainter().DrawSvg("<svg/>", Large);
    {
        DrawingCache cache = Open();
        EXPECT_EQ(cache.DrawSvg("<svg/>", Large)->Pixels, painted.Pixels);
    }
    DrawingCache cache = Open();
    const std::optional<Bitmap> kept = cache.DrawSvg("<svg/>", Large);
    EXPECT_EQ(Painter->Paintings, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Size, painted.Size);
    EXPECT_EQ(kept->Pixels, painted.Pixels);

    // One more space is a new text and one more pixel a new size, so each costs a painting: 1 + 2
    // = 3. Asked for again, both come from what was kept.
    cache.DrawSvg("<svg />", Large);
    cache.DrawSvg("<svg/>", Large + 1);
    EXPECT_EQ(Painter->Paintings, 3);
    cache.DrawSvg("<svg />", Large);
    cache.DrawSvg("<svg/>", Large + 1);
    EXPECT_EQ(Painter->Paintings, 3);
}

TEST_F(DrawingCacheTest, SmallAndBrokenDrawingsAreNotKept) {
    DrawingCache cache = Open();
    // One small painting and two tries at the broken one make the 3 below: a failure is not
    // remembered, so the painter is asked again.
    EXPECT_TRUE(cache.DrawSvg("<svg/>", 40));
    EXPECT_FALSE(cache.DrawSvg("broken", Large));
    EXPECT_FALSE(cache.DrawSvg("broken", Large));
    EXPECT_FALSE(fs::exists(cache.FileOf("<svg/>", 40)));
    EXPECT_EQ(Painter->Paintings, 3);
}

// Whatever happened to the file, the drawing is painted again, right, and kept anew.
TEST_F(DrawingCacheTest, ADamagedFileIsPaintedAgainAndReplaced) {
    // Each entry takes the file's whole bytes and returns the damaged ones. The changed pixel,
    // format and drawing leave the length as it was, so a check of the length alone would miss
    // them.
    const std::vector<std::pair<std::string_view, std::function<std::string(std::string)>>> damages = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut in its header", [](std::string bytes) { return bytes.substr(0, 20); }},
        {"cut in its pixels", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
        {"longer", [](std::string bytes) { return bytes + "x"; }},
        {"a pixel changed", [](std::string bytes) { return (bytes[1000] ^= 1, bytes); }},
        {"another format", [](std::string bytes) { return (bytes[7] = '9', bytes); }},
        {"another drawing's", [](std::string bytes) { return (bytes[8] ^= 1, bytes); }},
        {"a vast size", [](std::string bytes) { return (bytes[19] = bytes[23] = '\x7F', bytes); }},
        {"a negative size", [](std::string bytes) { return (bytes[19] = bytes[23] = '\xFF', bytes); }},
    };
    DrawingCache cache = Open();
    const Bitmap painted = *cache.DrawSvg("<svg/>", Large);
    const fs::path file = cache.FileOf("<svg/>", Large);
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const int paintings = Painter->Paintings;
        // Each round damages the file that the round before had to write anew, so a file left
        // unrepaired would also upset the next round's counts.
        WriteFileAtomically(file, damage(*ReadFile(file)));
        EXPECT_EQ(cache.DrawSvg("<svg/>", Large)->Pixels, painted.Pixels);
        EXPECT_EQ(Painter->Paintings, paintings + 1);
        EXPECT_EQ(cache.DrawSvg("<svg/>", Large)->Pixels, painted.Pixels);
        EXPECT_EQ(Painter->Paintings, paintings + 1);
    }
}

TEST_F(DrawingCacheTest, OnlyTheNewestFilesAreKeptWithinTheLimit) {
    // Room for two drawings and a little more.
    DrawingCache cache = Open(2 * (Large * Large * 4 + 32) + 100);
    cache.DrawSvg("<a/>", Large);
    cache.DrawSvg("<b/>", Large);
    // The times are set by hand because files written moments apart could carry the same one. The
    // drawing b is the oldest, by three hours against two, and goes when c is written.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(cache.FileOf("<a/>", Large), now - std::chrono::hours(2));
    fs::last_write_time(cache.FileOf("<b/>", Large), now - std::chrono::hours(3));
    cache.DrawSvg("<a/>", Large); // read, and so as good as new
    cache.DrawSvg("<c/>", Large);
    EXPECT_EQ(Painter->Paintings, 3);
    EXPECT_TRUE(fs::exists(cache.FileOf("<a/>", Large)));
    EXPECT_FALSE(fs::exists(cache.FileOf("<b/>", Large)));
    EXPECT_TRUE(fs::exists(cache.FileOf("<c/>", Large)));
}

TEST_F(DrawingCacheTest, AFolderThatCannotBeWrittenOnlyCostsThePainting) {
    // A plain file takes the folder's name, so the folder cannot be made. Both calls still return
    // a picture, and each has to paint it.
    Folder.Write("drawings", "a file where the folder should be");
    DrawingCache cache = Open();
    EXPECT_TRUE(cache.DrawSvg("<svg/>", Large));
    EXPECT_TRUE(Logged.Saw("cannot be kept"));
    EXPECT_TRUE(cache.DrawSvg("<svg/>", Large));
    EXPECT_EQ(Painter->Paintings, 2);
}

} // namespace
} // namespace vallowyn
