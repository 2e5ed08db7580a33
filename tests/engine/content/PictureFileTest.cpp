#include "engine/content/PictureFile.h"

#include "support/LoopTest.h"

namespace vallowyn {
namespace {

// Refuses every drawing, as a painter does one whose body is broken.
class RefusingPainter final : public IPictureDecoder {
public:
    std::optional<Bitmap> DecodeBitmap(std::string_view) override { return std::nullopt; }
    std::optional<Bitmap> DrawSvg(std::string_view, int) override { return std::nullopt; }
};

class PictureFile : public LoopTest {};

// A drawing's size comes from its root's tag, whatever stands before it and whatever its values hold.
TEST_F(PictureFile, ADrawingsSizeComesFromItsRootsTag) {
    const struct {
        const char* Text;
        std::optional<glm::vec2> Size;
    } cases[] = {
        {R"(<svg width="30px" height="20"/>)", glm::vec2(30, 20)},
        {R"(<svg viewBox="0, 0, 30 20"><rect width="4" height="4"/></svg>)", glm::vec2(30, 20)},
        {R"(<?xml version="1.0"?>
            <!-- drawn by hand -->
            <!DOCTYPE svg [ <!ENTITY mark "a > b"> ]>
            <svg data-note='less > more' width="12" height="6"><rect/></svg>)",
         glm::vec2(12, 6)},
        {R"(<svg width="8" height="4"><rect></svg)", glm::vec2(8, 4)},
        {R"(<svg width="8" height="4")", std::nullopt},
        {R"(<svg viewBox="0 0 30"/>)", std::nullopt},
        {R"(<svg width="9000" height="4"/>)", std::nullopt},
        {R"(<html width="8" height="4"/>)", std::nullopt},
        {R"(<!-- nothing after it)", std::nullopt},
        {"plain words", std::nullopt},
    };
    for (const auto& [text, size] : cases) {
        const std::optional<Picture> picture = ReadPictureFile("drawing", text, nullptr);
        EXPECT_EQ(picture ? std::optional(picture->Size) : std::nullopt, size) << text;
    }
}

// Only the tag is read at first, so a drawing whose body is broken is found out when it is painted.
TEST_F(PictureFile, ADrawingWithABrokenBodyIsReportedWhenPainted) {
    const std::optional<Picture> picture =
        ReadPictureFile("Frayed", R"(<svg width="8" height="4"><rect></svg)", std::make_shared<RefusingPainter>());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Paint({8, 4}).Pixels, PaintPlaceholder({8, 4}).Pixels);
    EXPECT_TRUE(Logged.Saw("\"Frayed\" is broken"));
}

} // namespace
} // namespace vallowyn
