/*
 * Checks how bound values become pictures, fonts, colours, materials and texts, with most of the
 * weight on values that fit nothing. Bindings differ in what they then do: some keep the last
 * look, some fall back to a given or first one, and some show nothing. For that reason the tests
 * often set a good value first and a bad one after it, so that a look that was kept can be told
 * from one that was chosen.
 */
#include "ui/ProbeViewModel.h"
#include "ui/bindings/ChoiceBindings.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Color Red = Color::FromRgb(0xFF0000);
constexpr Color Green = Color::FromRgb(0x00FF00);

using DisplayBindings = ProbeTest;

TEST_F(DisplayBindings, TreatAnIndexOutOfRangeEachByItsRule) {
    ShowProbe(R"(
        <Image name="Reset"><ImageIndexBinding path="Number" values="flat-leaf, flat-gold, flat-water"/></Image>
        <Label name="Clamp"><FontAssetIndexBinding path="Number" values="bold, medium, regular"/></Label>
        <Image name="Skip"><ColourIndexBinding path="Number" values="#F00, #0F0, #00F"/></Image>
        <Image><ImageIndexBinding path="Number"/></Image>)");
    // Clamping takes 3 to the last font and -1 to the first, while the picture goes back to its
    // first value for both.
    for (const auto& [index, font] : {std::pair(3, FontWeight::Regular), std::pair(-1, FontWeight::Bold)}) {
        // Index 1 gives the middle entry of each list, so the results for the bad index cannot be
        // left over from an end of the list.
        Probe->Number.Set(1);
        EXPECT_EQ(SpriteOf("Reset"), "flat-gold");
        Probe->Number.Set(index);
        EXPECT_EQ(SpriteOf("Reset"), "flat-leaf");
        EXPECT_EQ(Get<Label>("Clamp").Style().Format.Weight, font);
        EXPECT_EQ(Get<Image>("Skip").GetColor(), Green);
    }
}

TEST_F(DisplayBindings, ChooseByAFlagOrAnExactKey) {
    ShowProbe(R"(
        <Image name="Pair"><AlternatingImageBinding path="Flag" whenTrue="🌞" whenFalse="🌙" inverted="true"/></Image>
        <Label name="Themed"><BooleanFontThemeBinding path="Flag"><WhenTrue font="medium" color="#F00"/>
        </BooleanFontThemeBinding></Label>
        <Label name="Half"><FontAssetBooleanBinding path="Flag" whenTrue="regular"/></Label>
        <Image name="State"><ImageStateBinding path="State" table="Selected: 🌞, Disabled: 🌙"/></Image>
        <Image name="Focus" sprite="🌙"><ImageFocusBinding path="Focus" swapImageTargetOnFocus="MergeLayer"
                                                           focusedSprite="🌞"/></Image>
        <Box><Label name="Keyed"/><FontColorStateBinding path="Text" target="Keyed" table="go: #0F0, Stop: #F00"/></Box>
        <Image name="Medal"><ImageStringStateBinding path="Text" table="1: 🥇" clearOthers="true"/></Image>)");
    Probe->Flag.Set(true);
    // Inverted swaps the two pictures, so true shows the one meant for false.
    EXPECT_EQ(SpriteOf("Pair"), "🌙");
    EXPECT_EQ(Get<Label>("Themed").Style().Format.Weight, FontWeight::Medium);
    EXPECT_EQ(Get<Label>("Themed").GetColor(), Red);
    // This binding names a font for true and none for false, and even with the flag true that font
    // is not applied.
    EXPECT_EQ(Get<Label>("Half").Style().Format.Weight, FontWeight::Bold);

    Probe->State.Set(UIState::Disabled);
    // Active is not in the table, so the picture for Disabled stays.
    Probe->State.Set(UIState::Active);
    EXPECT_EQ(SpriteOf("State"), "🌙");
    Probe->Text.Set("go");
    // Keys are compared with their case: stop does not match Stop, and the green from go remains.
    Probe->Text.Set("stop");
    EXPECT_EQ(Get<Label>("Keyed").GetColor(), Green);
    Probe->Text.Set("1");
    EXPECT_EQ(SpriteOf("Medal"), "🥇");
    Probe->Text.Set("12");
    EXPECT_EQ(SpriteOf("Medal"), "") << "a key that the table lacks shows nothing";

    Probe->Focus.Set(FocusTarget::MergeLayer);
    EXPECT_EQ(SpriteOf("Focus"), "🌞");
    Probe->Focus.Set(FocusTarget::IdleLayer);
    // No sprite is given for the unfocused state; the image returns to the one it had in the
    // markup.
    EXPECT_EQ(SpriteOf("Focus"), "🌙");
}

TEST_F(DisplayBindings, ShareAMaterialOrGiveTheLabelItsOwn) {
    ShowProbe(R"(<Label name="Own" FontAssetMaterialIndexBinding.path="Number"/>
                 <Label name="Shared" FontMaterialStateBinding.path="Text"/>)");
    const auto outline = std::make_shared<Material>("Outline");
    // The materials are handed over after the page is bound, so it takes the Sets below to put
    // them on the labels.
    Get<FontAssetMaterialIndexBinding>("Own").Values = {outline};
    Get<FontMaterialStateBinding>("Shared").Table = {{"outlined", outline}};
    Probe->Number.Set(5);
    Probe->Text.Set("outlined");

    EXPECT_EQ(Get<Label>("Shared").GetMaterial(), outline);
    // The index binding gives its label a material of the same name that is another object, so
    // changes to it do not reach other users of the outline. Index 5 still finds the list's single
    // entry.
    EXPECT_NE(Get<Label>("Own").GetMaterial(), outline);
    EXPECT_EQ(Get<Label>("Own").GetMaterial()->Name(), "Outline");
}

TEST_F(DisplayBindings, ReadColoursAndOpacity) {
    Probe->Amount.Set(1);
    ShowProbe(R"(
        <Image name="Whole" bindColor="Text"/>
        <Image name="Tint" color="paper/50" ImageColorBinding.path="Text"/>
        <Box GraphicOpacityBinding.path="Amount"><Label name="Faded" color="#0F0"/><Image name="Off" active="false"/></Box>)");
    // The last two digits are the alpha, here 0. The next text is no colour at all and must leave
    // this one in place.
    Probe->Text.Set("#FF000000");
    Probe->Text.Set("no colour");
    Probe->Amount.Set(0.25f);
    EXPECT_EQ(Get<Image>("Whole").GetColor(), Red.WithAlpha(0));
    // This binding takes the red but keeps the half opacity from the markup.
    EXPECT_EQ(Get<Image>("Tint").GetColor(), Red.WithAlpha(0.5f));
    EXPECT_EQ(Get<Label>("Faded").GetColor(), Green.WithAlpha(0.25f));
    // The inactive image is passed over and keeps its full alpha.
    EXPECT_EQ(Get<Image>("Off").GetColor().A, 1);
}

TEST_F(DisplayBindings, FallBackWhenAPathLeadsToNoPictureOfThePack) {
    ResourceLoader loader(TheEngine);
    Services().Register<ResourceLoader>(loader);
    ShowProbe(R"(
        <Image name="Cleared"><ImageStringBinding path="Text"/></Image>
        <Image name="Hidden"><ImageStringBinding path="Text" disableComponentOnNull="true" optionalFallbackImage="🌙"/></Image>
        <Image name="Fallback"><ImageStringBinding path="Text" optionalFallbackImage="🌙"/></Image>
        <Image name="Below"><ImageStringBinding path="Text" parentDirectory="Icons"/></Image>)");
    // The path climbs out of its folder and is treated as leading to no picture, so each image
    // shows its own way of falling back.
    Probe->Text.Set("../../../etc/hostname");
    EXPECT_TRUE(Get<Image>("Cleared").IsEnabled());
    EXPECT_FALSE(Get<Image>("Cleared").GetSprite());
    // Disabling wins over the fallback picture when both are given.
    EXPECT_FALSE(Get<Image>("Hidden").IsEnabled());
    EXPECT_EQ(SpriteOf("Fallback"), "🌙");

    Probe->Text.Set("🌞");
    EXPECT_TRUE(Get<Image>("Hidden").IsEnabled());
    EXPECT_EQ(SpriteOf("Hidden"), "🌞");
    // The same name is looked up below Icons here, where it finds nothing.
    EXPECT_EQ(SpriteOf("Below"), "");
}

TEST_F(DisplayBindings, TranslateKeysButNotRawTexts) {
    Texts.Table = {{"LOC_FOX", "Fox"}};
    ShowProbe(R"(
        <Label name="Fixed" text="LOC_FOX"/>
        <Label name="Bound" bind="Text" format="the {0}!"/>
        <Label name="Raw" bindRaw="Text"/>
        <Box bindName="Number" format="Cell{0}"/>)");
    EXPECT_EQ(TextOf("Fixed"), "Fox");
    EXPECT_NO_THROW(Named("Cell0"));

    // The second value shows that braces inside a bound text are not read as a format again. The
    // third shows that an empty text drops the words around it too.
    for (const auto& [value, shown] : {std::pair("LOC_FOX", "the Fox!"), {"{1}", "the {1}!"}, {"", ""}}) {
        Probe->Text.Set(value);
        EXPECT_EQ(TextOf("Bound"), shown);
        EXPECT_EQ(TextOf("Raw"), value);
    }
}

// The screens' root is made before the game's texts have loaded: its hidden labels are translated when they show.
TEST_F(DisplayBindings, TranslateAFixedKeyMadeBeforeItsTextWhenItShows) {
    Build(R"(<Canvas>
        <Box name="Modal" active="false"><Label name="Title" text="LOC_FOX"/></Box>
        <Box name="Panel"><Label name="Count" text="LOC_FOX"/></Box></Canvas>)");
    EXPECT_EQ(TextOf("Title"), "LOC_FOX");
    Texts.Table = {{"LOC_FOX", "Fox"}};
    // A text set by code takes the place of the key, so hiding and showing the panel below must
    // not bring the translation back.
    Get<Label>("Count").SetText("Three foxes");

    Named("Modal").SetActive(true);
    Named("Panel").SetActive(false);
    Named("Panel").SetActive(true);
    RunFrames();
    EXPECT_EQ(TextOf("Title"), "Fox");
    EXPECT_EQ(TextOf("Count"), "Three foxes");
}

} // namespace
} // namespace vallowyn
