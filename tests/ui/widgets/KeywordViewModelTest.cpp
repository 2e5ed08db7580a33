/*
 * Fills a list of keyword view models from tag definitions and reads back the name, icon and
 * colour that each one shows.
 */
#include "ui/widgets/KeywordViewModel.h"

#include "support/UiTest.h"

namespace vallowyn {
namespace {

class Keywords : public UiTest {};

TEST_F(Keywords, ATileKeywordsListShowsEachTagInThePlayersLanguageWithItsIconAndColourInOrder) {
    // The shown names differ from their keys, so a view model that passed the key through without
    // looking it up would fail.
    Texts.Table = {{"LOC_TAG_WATER", "Water"}, {"LOC_TAG_BLOOM", "Blooming"}};
    TagDefinition water;
    water.Name = "LOC_TAG_WATER";
    water.Icon = "Icons/tag-water";
    water.ColourHex = "#3C8DD6";
    TagDefinition bloom;
    bloom.Name = "LOC_TAG_BLOOM";
    bloom.Icon = "Icons/tag-bloom";
    bloom.ColourHex = "#E07AA8";

    ViewModelList<KeywordViewModel> keywords;
    // Set makes one view model for each tag at the same index, and a second Set replaces them all
    // instead of adding to them.
    keywords.Set(std::vector{water, bloom});
    ASSERT_EQ(keywords.size(), 2u);
    EXPECT_EQ(keywords[0]->KeywordName.Value(), "Water");
    EXPECT_EQ(keywords[0]->KeywordIcon.Value(), "Icons/tag-water");
    EXPECT_EQ(keywords[0]->PanelColour.Value(), "#3C8DD6");
    EXPECT_EQ(keywords[1]->KeywordName.Value(), "Blooming");
    EXPECT_EQ(keywords[1]->PanelColour.Value(), "#E07AA8");

    // Refilled for another tile, the list holds that tile's keywords alone.
    keywords.Set(std::vector{bloom});
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_EQ(keywords[0]->KeywordIcon.Value(), "Icons/tag-bloom");
}

} // namespace
} // namespace vallowyn
