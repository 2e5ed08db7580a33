#include "engine/text/FieldCache.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/io/Files.h"
#include "engine/text/Fonts.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

namespace fs = std::filesystem;

class KeptFields : public LoopTest {
protected:
    // The field of the title's first letter, painted by fonts that keep their fields in the folder.
    Bitmap FieldOfV() {
        Fonts fonts;
        fonts.KeepFieldsIn(Folder.Path() / "glyphs");
        std::vector<ShapedGlyph> glyphs;
        fonts.Shape(U"V", FontWeight::Bold, glyphs);
        const Picture& picture = *glyphs.at(0).Glyph->Image;
        return picture.Paint(glm::ivec2(picture.Size));
    }

    // The one file that the folder holds, and the key that it is named by.
    std::pair<fs::path, std::uint64_t> KeptFile() {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder.Path() / "glyphs"))
            files.push_back(entry.path());
        EXPECT_EQ(files.size(), 1u);
        return {files.at(0), std::stoull(files.at(0).stem().string(), nullptr, 16)};
    }

    ScratchFolder Folder;
};

TEST_F(KeptFields, AGlyphsFieldIsReadBackAtTheNextStartAsItWasMade) {
    Fonts plain;
    std::vector<ShapedGlyph> glyphs;
    plain.Shape(U"V", FontWeight::Bold, glyphs);
    const Picture& picture = *glyphs.at(0).Glyph->Image;
    const Bitmap made = picture.Paint(glm::ivec2(picture.Size));

    EXPECT_EQ(FieldOfV().Pixels, made.Pixels);
    const auto [file, key] = KeptFile();
    EXPECT_EQ(FieldOfV().Pixels, made.Pixels);

    // What the next start shows is what the file holds, not a field made again.
    Bitmap other = made;
    other.Pixels.at(0) = {9, 9, 9, 9};
    FieldCache(Folder.Path() / "glyphs").Write(key, other);
    EXPECT_EQ(FieldOfV().Pixels, other.Pixels);
}

// Whatever happened to the file, the field is made again, right, and kept anew.
TEST_F(KeptFields, ADamagedFileIsMadeAgainAndReplaced) {
    const std::vector<std::pair<std::string_view, std::function<std::string(std::string)>>> damages = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut in its header", [](std::string bytes) { return bytes.substr(0, 20); }},
        {"cut in its field", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
        {"longer", [](std::string bytes) { return bytes + "x"; }},
        {"a value changed", [](std::string bytes) { return (bytes[100] ^= 1, bytes); }},
        {"another format", [](std::string bytes) { return (bytes[7] = '9', bytes); }},
        {"another glyph's", [](std::string bytes) { return (bytes[8] ^= 1, bytes); }},
        {"another size", [](std::string bytes) { return (bytes[16] ^= 1, bytes); }},
    };
    const Bitmap made = FieldOfV();
    const auto [file, key] = KeptFile();
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        WriteFileAtomically(file, damage(*ReadFile(file)));
        EXPECT_EQ(FieldOfV().Pixels, made.Pixels);
        EXPECT_EQ(FieldCache(Folder.Path() / "glyphs").Read(key, made.Size)->Pixels, made.Pixels);
    }
}

TEST_F(KeptFields, AFolderThatCannotBeWrittenOnlyCostsTheMaking) {
    Folder.Write("glyphs", "a file where the folder should be");
    const Bitmap made = FieldOfV();
    EXPECT_TRUE(Logged.Saw("cannot be kept"));
    EXPECT_EQ(FieldOfV().Pixels, made.Pixels);
}

} // namespace
} // namespace vallowyn
