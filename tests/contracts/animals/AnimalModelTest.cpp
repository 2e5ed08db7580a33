/*
 * Runs the animal sample through the saved-model tests, where a level of 0 has to come back as 1,
 * and checks how a level table looks up its rows.
 */
#include "contracts/animals/AnimalModel.h"

#include "contracts/SavedModels.h"

namespace vallowyn {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Animals, SavedModel,
    testing::Values(Saved<AnimalModel>(R"({"DefinitionId": "A_Fox", "level": 3, "animalHomeLevel": 2, "xp": 40,
        "AnimalForceDisplay": "ForceHide", "IsNew": true})",
                                       {{"level", 1}})),
    NameOfModel);

TEST(AnimalLevelDefinition, EndsAtItsLastRowAndReadsTheFirstRowOfALevel) {
    AnimalLevelDefinition table;
    table.SetItems(FromJson<AnimalLevelDefinition::ItemList>(
        R"([{"level": 1, "xp_required": 10}, {"level": 5}, {"level": 1, "xp_required": 99}, {"level": 2}])"));

    // The last row decides, so the answer is 2 although an earlier row has level 5. Of the two
    // rows for level 1 the first wins, with 10 rather than 99.
    EXPECT_EQ(table.MaxLevel(), 2);
    EXPECT_EQ(table.GetLevel(1)->XPRequired, 10);
    EXPECT_EQ(table.GetLevel(3), nullptr);
}

} // namespace

} // namespace vallowyn
