/*
 * Checks the view models of a single product and of a plant offered for planting. Most product
 * rows are built straight from a hand-made GeneratorOutput, so amounts and marks are tested
 * without planting anything, while the option takes its definition from the plantable service. The
 * recorder of forms shows which product opens a chain and with what state.
 */
#include "island_view/plantables/ProductViewModel.h"

#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/RewardFormStates.h"
#include "core/rewards/RewardType.h"
#include "island/plantables/PlantableService.h"
#include "island_view/PlantsTest.h"
#include "island_view/plantables/PlantableOptionItemViewModel.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using ProductViewModelTest = PlantsTest;

// Leaving out the level gives 0, which the row shows as level "1".
GeneratorOutput Output(RewardType type, const std::string& id, double quantity, float interval, float level = 0) {
    GeneratorOutput output;
    output.Reward = Reward(RewardAction::Grant, type, id, quantity);
    output.PayoutInterval = interval;
    output.GeneratorLevel = level;
    return output;
}

TEST_F(ProductViewModelTest, ARowSaysHowMuchIsMadeAndFromWhichLevel) {
    Start();
    // One record and the texts expected of it.
    struct Case {
        GeneratorOutput Record;
        bool ShowsPayout;
        std::string Payout;
        std::string Level;
        std::string Amount;
    };
    // A resource reads as a rate only when it is paid every second: 1500 each 1 s gives "1.5K/s",
    // while 1500 each 2 s leaves the payout empty and reads "x1.5K". Objects show their plain
    // count whatever the interval. The third and fourth cases are used again by index below, so a
    // new case belongs at the end.
    const std::vector<Case> cases{
        {Output(RewardType::Resource, "R_IdleCurrency", 1500, 1), true, "1.5K/s", "1", "1.5K/s"},
        {Output(RewardType::Resource, "R_IdleCurrency", 1500, 2, 3), true, "", "3", "x1.5K"},
        {Output(RewardType::MergeObject, "MO_Seed1", 2, 100), true, "2", "1", "x2"},
        {Output(RewardType::MergeObjectAutoMerge, "MO_Berry1", 1, 50, 4), true, "1", "4", "x1"},
        // Leaves raised by half: the tile says what a pick pays for each run, not a rounded figure.
        {Output(RewardType::Resource, "R_IdleCurrency", 7.5, 900), true, "", "1", "x7.5"},
    };
    for (const Case& row : cases) {
        const auto product = MakeViewModelFrom<ProductViewModel>(row.Record);
        SCOPED_TRACE(row.Record.Reward.Id);
        EXPECT_EQ(product->ShowPayoutText.Value(), row.ShowsPayout);
        EXPECT_EQ(product->PayoutText.Value(), row.Payout);
        EXPECT_EQ(product->RewardGeneratesAtLevel.Value(), row.Level);
        EXPECT_EQ(product->AmountText.Value(), row.Amount);
        EXPECT_TRUE(product->ReadyToShow.Value());
    }

    // MO_Seed1 begins its chain, hence level "1". For the object that merges by itself the level
    // is never written, not even as an empty text.
    const auto seed = MakeViewModelFrom<ProductViewModel>(cases[2].Record);
    EXPECT_EQ(seed->IconPath.Value(), "🌱");
    EXPECT_EQ(seed->MergeItemLevel.Value(), "1");
    const auto berry = MakeViewModelFrom<ProductViewModel>(cases[3].Record);
    EXPECT_FALSE(berry->MergeItemLevel.WasWritten());

    // An object's chain opens over the panel; one that merges by itself has no chain to show.
    RecordingForms forms;
    ServiceContainer::Application().Replace<IForms>(forms);
    // The object without a chain goes first and must leave no trace, as the exact match below
    // allows just one opened form.
    MakeViewModelFrom<ProductViewModel>(cases[3].Record)->OpenMergeObjectChainForm();
    MakeViewModelFrom<ProductViewModel>(cases[2].Record)->OpenMergeObjectChainForm();
    EXPECT_THAT(forms.Opened, testing::ElementsAre(FormType::MergeObjectChainForm));
    // The chain form reads its own state; a bare id would fail it as it opens.
    const auto* state = std::any_cast<MergeObjectChainState>(&forms.LastState);
    // any_cast on a pointer answers null for a wrong type instead of throwing, so this has to hold
    // before the state is read.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->MergeObjectDefinitionId, "MO_Seed1");
    ServiceContainer::Application().Unregister<IForms>();
}

TEST_F(ProductViewModelTest, AHiddenOrImprovedProductIsMarked) {
    Start();
    GeneratorOutput record = Output(RewardType::MergeObject, "MO_Seed1", 1, 100);
    // Both marks are set by hand in the record, so the test covers only how the row passes them
    // on.
    record.ShowHiddenProductIcon = true;
    record.IsImproved = true;
    const auto product = MakeViewModelFrom<ProductViewModel>(record);
    EXPECT_TRUE(product->IsHidden.Value());
    EXPECT_TRUE(product->IsImproved.Value());
    EXPECT_EQ(product->MergeLevelBackGroundImageIndex.Value(), 1);
    EXPECT_FALSE(product->DisplayHint.Value());
}

TEST_F(ProductViewModelTest, AnOptionTurnsUnlockedWhenThePlayerReachesItsLevel) {
    // P_Seed unlocks at 5, so the sheet defines levels up to and beyond that.
    Sheet("PlayerLevelsDefinition", R"([{"level": 1, "xp_required": 1}, {"level": 2, "xp_required": 1},
        {"level": 3, "xp_required": 1}, {"level": 4, "xp_required": 1}, {"level": 5, "xp_required": 1},
        {"level": 6, "xp_required": 1}])");
    Start();
    auto option = MakeViewModel<PlantableOptionItemViewModel>();
    option->Set({.PlantableDefinition = Game().Plantables.GetPlantableDefinition("P_Seed")});
    EXPECT_EQ(option->UnlockLevel.Value(), "5");
    EXPECT_EQ(option->PlantableName.Value(), "LOC_P_SEED");
    EXPECT_FALSE(option->IsUnlocked.Value());
    // GM_Seed has two rows for G_Seed, one for each level, yet the option lists its product once.
    EXPECT_EQ(option->Products.size(), 1u);

    // The option is not set again, so it has to watch the player's level itself. Reaching exactly
    // 5 is enough to unlock.
    Game().ContextualPlayer.GetPlayer()->Level.Set(5);
    EXPECT_TRUE(option->IsUnlocked.Value());
}

} // namespace
} // namespace vallowyn
