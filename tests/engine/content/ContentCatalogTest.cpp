/*
 * Writes small packs into a scratch folder and checks what the catalog makes of them. Pictures and
 * templates get keys from their paths, and lists under catalog add keys, labels and settings or
 * turn pictograms into pictures. Open works on the pack as it is on disk at that moment, so files
 * have to be written before it. Downloaded bytes go through the catalog too, without a file.
 */
#include "engine/content/ContentCatalog.h"

#include "engine/text/Fonts.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr const char* Drawing = R"(<svg viewBox="0, 0, 30 20"/>)";

class Catalog : public LoopTest {
protected:
    ContentCatalog Open() { return {{Folder.Path() / "pack"}, Typefaces}; }

    ScratchFolder Folder;
    Fonts Typefaces;
};

TEST_F(Catalog, KeysComeFromPathsListsAndPictograms) {
    Folder.Write("pack/art/UI/Frame.svg", Drawing);
    const auto oak = Folder.Write("pack/templates/Island/Oak.xml", "<Object/>");
    // Two entries for one key add up: the second sets the detail and leaves the borders of the
    // first. The labels on Catalog count for its entries in addition to their own.
    Folder.Write("pack/catalog/Core.xml", R"(<Catalog labels="Core">
        <Picture key="UI/Frame" borders="1 2 3 4"/>
        <Picture key="UI/Frame" detail="0.25"/>
        <Picture key="Tulip" pictogram="🌷" labels="Level1"/>
        <Template key="Oak" file="templates/Island/Oak.xml" labels="Level1 Level2"/>
    </Catalog>)");
    ContentCatalog catalog = Open();

    EXPECT_EQ(catalog.GetPicture("UI/Frame")->Size, glm::vec2(30, 20));
    EXPECT_EQ(catalog.GetPicture("UI/Frame")->Borders, (Insets{1, 2, 3, 4}));
    EXPECT_EQ(catalog.GetPicture("UI/Frame")->Detail, 0.25f);
    EXPECT_EQ(catalog.GetPicture("Tulip")->Detail, 1);
    EXPECT_EQ(catalog.GetPicture("Tulip"), catalog.FindPicture("Tulip"));
    EXPECT_EQ(catalog.GetPicture("Tulip")->Name, "Tulip");
    EXPECT_TRUE(catalog.FindPicture("🌷"));
    EXPECT_EQ(catalog.FindFile(ContentKind::Template, "Oak"), oak);
    EXPECT_EQ(catalog.FindFile(ContentKind::Template, "Island/Oak"), oak);
    EXPECT_FALSE(catalog.Contains(ContentKind::Picture, "Oak"));
    // A key must have all the labels asked for: UI/Frame has Core from its list but not Level1, so
    // it stays out.
    EXPECT_THAT(catalog.KeysWithLabels(std::array{"Level1"s, "Core"s}), ElementsAre("Tulip", "Oak"));
    EXPECT_THAT(catalog.KeysWithLabels(std::array{"Level1"s, "Level2"s}), ElementsAre("Oak"));
}

TEST_F(Catalog, NoKeyReachesOutsideThePack) {
    // A good drawing, so that a refusal is due to its place and not to its content.
    const auto secret = Folder.Write("Secret.svg", Drawing);
    Folder.Write("pack/art/Fine.svg", Drawing);
    std::filesystem::create_symlink(secret, Folder.Path() / "pack/art/Link.svg");
    ContentCatalog catalog = Open();

    for (const std::string& key : {"../../Secret"s, (Folder.Path() / "Secret").string(), "Link"s, ""s})
        EXPECT_FALSE(catalog.FindPicture(key)) << key;
}

TEST_F(Catalog, ABrokenListGivesItsFileAndLine) {
    // Exists so that a missing file cannot be what makes the first entry fail.
    Folder.Write("Secret.svg", Drawing);
    for (const std::string entry :
         {R"(<Picture key="A" file="../Secret.svg"/>)", R"(<Picture key="A" pictogram="tulip"/>)",
          R"(<Picture key="A"/>)", R"(<Picture pictogram="🌷"/>)", R"(<Picture key="A" pictogram="🌷" lables="B"/>)",
          R"(<Picture key="A" pictogram="🌷" borders="1 2"/>)", R"(<Picture key="A" pictogram="🌷" detail="0"/>)",
          R"(<Picture key="A" pictogram="🌷" detail="2"/>)", R"(<Picture key="A" pictogram="🌷" detail="soft"/>)",
          R"(<Film key="A"/>)", R"(<Picture key=A/>)"}) {
        // The blank line puts the entry on the third line, which the message has to name. Each
        // round overwrites the list, so one entry is tried at a time.
        Folder.Write("pack/catalog/Core.xml", "<Catalog>\n\n" + entry + "\n</Catalog>");
        EXPECT_THAT([&] { Open(); }, ThrowsMessage<std::runtime_error>(HasSubstr("Core.xml:3: "))) << entry;
    }
}

TEST_F(Catalog, AMissingPictureIsLoggedOnceAndStoodInFor) {
    ContentCatalog catalog = Open();
    EXPECT_FALSE(catalog.FindPicture("Gone"));
    EXPECT_EQ(Logged.Entries().size(), 0u);

    EXPECT_EQ(catalog.GetPicture("Gone")->Paint({8, 8}).At(0, 0).A, 255);
    EXPECT_EQ(catalog.GetPicture("Gone"), catalog.GetPicture("Gone"));
    EXPECT_FALSE(catalog.FindPicture("Gone"));
    EXPECT_EQ(Logged.Entries().size(), 1u);
    EXPECT_TRUE(Logged.Saw("Gone"));
}

TEST_F(Catalog, ADownloadIsMeasuredByItsHeaderAndRefusedWhenAbsurd) {
    const ContentCatalog catalog = Open();
    // The s suffix keeps the zero bytes inside; a plain string would end at the first one.
    const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
    const std::string jpeg = "\xFF\xD8\xFF\xE0\0\4ab\xFF\xC0\0\x11\x08\0\x20\1\0"s;

    EXPECT_EQ(catalog.ReadPicture("a", png + "\0\0\1\0\0\0\0\x20"s)->Size, glm::vec2(256, 32));
    EXPECT_EQ(catalog.ReadPicture("a", jpeg)->Size, glm::vec2(256, 32));
    // Refused are a width of over two billion, headers cut off before the size, and bytes that are
    // no picture at all.
    for (const std::string& bytes : {png + "\x7F\0\0\0\0\0\0\x20"s, png, jpeg.substr(0, 12), "<html/>"s, ""s})
        EXPECT_FALSE(catalog.ReadPicture("a", bytes));
}

} // namespace
} // namespace vallowyn
