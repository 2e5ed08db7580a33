/*
 * Checks that a shader program kept on disk draws the same pixels as a freshly compiled one, and
 * that an unusable file is replaced. The first test goes through an off-screen window that is
 * given the cache file and draws the same picture each time. The second uses ProgramCache
 * directly, where Read gives a result only for the key that was written.
 */
#include "desktop/ProgramCache.h"

#include <GLES3/gl3.h>

#include "base/io/Files.h"
#include "desktop/Window.h"
#include "engine/render/Painter.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

class ProgramCaching : public LoopTest {
protected:
    // A rounded box with a border, so that the shading of the kept program shows in the pixels.
    Bitmap Draw() {
        // A new window for each call means that the program has to be obtained again, from the
        // file if it is usable.
        Window screen(Window::Kind::OffScreen, File);
        DrawList list;
        Atlas rasters;
        Painter paint{list, rasters};
        paint.DrawBox({{0, 0}, {64, 64}}, {});
        paint.DrawBox({{8, 8}, {56, 56}},
                      {.Fill = {1, 0, 0, 1}, .Radii = {20, 0, 0, 0}, .Border = 3, .BorderColor = {0, 0, 1, 1}});
        return screen.Capture(list, {64, 64});
    }

    ScratchFolder Folder;
    // The "cache" folder is not made here, so the first drawing also shows that it gets created.
    std::filesystem::path File = Folder.Path() / "cache" / "shaders.program";
};

TEST_F(ProgramCaching, AKeptProgramDrawsAsTheCompiledOneAndADamagedFileIsReplaced) {
    {
        // OpenGL can only be queried while a context exists, and this window provides one. A
        // driver may offer no binary formats, which leaves nothing to keep.
        const Window screen(Window::Kind::OffScreen);
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "this driver gives no program binaries";
    }
    const Bitmap compiled = Draw();
    ASSERT_TRUE(std::filesystem::exists(File));
    const std::string kept = *ReadFile(File);

    EXPECT_EQ(Draw().Pixels, compiled.Pixels);
    EXPECT_EQ(*ReadFile(File), kept) << "a program read back is not written again";

    std::string damaged = kept;
    // XOR with a value other than zero is certain to change the byte.
    damaged[damaged.size() / 2] ^= 0x5a;
    // A changed byte, a missing last byte and a file of only eight characters must each be
    // noticed. The program is then built anew and the file ends up byte for byte as before.
    for (const std::string& bytes : {damaged, kept.substr(0, kept.size() - 1), std::string("VLWPRG01")}) {
        WriteFileAtomically(File, bytes);
        EXPECT_EQ(Draw().Pixels, compiled.Pixels);
        EXPECT_EQ(*ReadFile(File), kept);
    }
}

TEST(ProgramCache, ReadsOnlyWhatItWroteForTheSameKey) {
    const ScratchFolder folder;
    const ProgramCache cache(folder.Path() / "shaders.program");
    const std::uint64_t key = ProgramCache::KeyOf({"vertex", "fragment", "driver 1.0"});
    // The same characters divided differently must give another key, so the parts cannot simply be
    // joined before hashing.
    EXPECT_NE(ProgramCache::KeyOf({"vertex", "fragmentdriver 1.0", ""}), key);
    EXPECT_FALSE(cache.Read(key));

    cache.Write(key, {.Format = 7, .Bytes = "the driver's bytes"});
    const std::optional<ProgramCache::Binary> read = cache.Read(key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Format, 7u);
    EXPECT_EQ(read->Bytes, "the driver's bytes");
    // A changed driver text changes the key, so a binary made by another driver version is not
    // picked up.
    EXPECT_FALSE(cache.Read(ProgramCache::KeyOf({"vertex", "fragment", "driver 1.1"})));
    EXPECT_FALSE(ProgramCache({}).Read(key));
}

} // namespace
} // namespace vallowyn
