/*
 * Runs the detail panel's view model against the real game services and checks what it exposes:
 * bar colour, boost buttons, names, buy amount, product rows and milestone text. Sheets that
 * differ from the shared garden are replaced before Start(), then a plant is made and handed to
 * the panel inside a node by Detail(). Several tests then change the services or the model and
 * read the same panel again without setting it anew, so they also check that it follows its plant.
 * Bar() and Rows() boil the panel down to values that one assertion can compare.
 */
#include "island_view/plantables/PlantableDetailViewModel.h"

#include "contracts/animals/AnimalFormStates.h"
#include "contracts/island/INodeService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/ui/FormType.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"
#include "island_view/PlantsTest.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

// Flattens a product row so that a whole list fits one matcher; Row{"MO_Seed1"} means neither new
// nor improved. GoogleTest finds PrintTo by argument-dependent lookup, so a failure prints the id
// and its marks.
struct Row {
    std::string Id;
    bool IsNew = false;
    bool IsImproved = false;

    bool operator==(const Row&) const = default;
    friend void PrintTo(const Row& row, std::ostream* out) {
        *out << row.Id << (row.IsNew ? " new" : "") << (row.IsImproved ? " improved" : "");
    }
};

class PlantableDetailViewModelTest : public PlantsTest {
protected:
    // The panel is set from a node and not from the plantable, so a node is made up here that
    // points at the plant by its guid. The guid has to be in the node before Set() hands it over.
    std::shared_ptr<PlantableDetailViewModel> Detail(const std::shared_ptr<PlantableModel>& plantable) {
        auto node = std::make_shared<NodeModel>();
        node->NodeId = plantable->NodeId;
        node->PlantableGuid.Set(plantable->Guid);
        auto detail = MakeViewModel<PlantableDetailViewModel>();
        detail->Set({.Node = node});
        return detail;
    }

    // Appends the name of every visible bar, so two bars at once would read "redgreen" and none an
    // empty string. Comparing with a single colour therefore also proves that the other two are
    // hidden.
    static std::string Bar(const PlantableDetailViewModel& detail) {
        std::string bar;
        if (detail.ShowRedProgressBar.Value()) bar += "red";
        if (detail.ShowGreenProgressBar.Value()) bar += "green";
        if (detail.ShowYellowProgressBar.Value()) bar += "yellow";
        return bar;
    }

    // Keeps the order of Products, so an ElementsAre on the result checks the order of the rows as
    // well as their content.
    static std::vector<Row> Rows(const PlantableDetailViewModel& detail) {
        std::vector<Row> rows;
        for (const auto& product : detail.Products)
            rows.push_back({product->Record().Reward.Id, product->IsNew.Value(), product->IsImproved.Value()});
        return rows;
    }
};

TEST_F(PlantableDetailViewModelTest, TheBarIsYellowWhileTapsAreMissingGreenWhileItGrowsAndRedWhenThereIsAHarvest) {
    Start();
    const auto seed = Plant("P_Seed");
    const auto detail = Detail(seed);
    EXPECT_EQ(Bar(*detail), "yellow");
    EXPECT_FLOAT_EQ(detail->GeneratorRemainingTimeProgressValue.Value(), 0);
    EXPECT_FALSE(detail->ShowInstantYieldButton.Value());
    EXPECT_FALSE(detail->ShowInstantYieldWatchAddButton.Value());

    // P_Seed asks for 3 taps, so one tap fills a third of the bar, and it stays yellow until the
    // last one.
    Game().Plantables.UpdatePlantActivationProgress(seed->Guid, true);
    EXPECT_EQ(Bar(*detail), "yellow");
    EXPECT_FLOAT_EQ(detail->GeneratorRemainingTimeProgressValue.Value(), 1.0f / 3);

    Activate(*seed);
    EXPECT_EQ(Bar(*detail), "green");
    // The whole run still lies ahead: the payout time of G_Seed is 100 s, which is 60 s and 40 s.
    EXPECT_EQ(detail->GeneratorRemainingTimeText.Value(), "1m, 40s");
    EXPECT_TRUE(detail->ShowInstantYieldButton.Value());
    // The player has no gems for the boost.
    EXPECT_TRUE(detail->IsInstantYieldInteractable.Value());
    EXPECT_FALSE(detail->IsInstantYieldWithGemsInteractable.Value());

    // Setting the run count stands in for a finished run without any time passing. Activate() then
    // gives whatever taps are still wanted, so the plant is awake with runs still to come, and red
    // has to win over green.
    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 1);
    Activate(*seed);
    EXPECT_EQ(Bar(*detail), "red");
    // Five runs are the max_stack of G_Seed. The bar stays red as with one run, but the instant
    // yield is no longer offered once the stack is full.
    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 5);
    EXPECT_EQ(Bar(*detail), "red");
    EXPECT_FALSE(detail->ShowInstantYieldButton.Value());

    // A plant that wilts again as its run ends still has its harvest to pick, and asks for taps only once it is picked.
    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 1);
    // Writing the full count of taps back into the model makes the plant wilt while its one run
    // still waits.
    seed->PlantActivationClicksRemaining.Set(seed->TotalPlantActivationClicksNeeded);
    EXPECT_EQ(Bar(*detail), "red");
    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 0);
    EXPECT_EQ(Bar(*detail), "yellow");
}

TEST_F(PlantableDetailViewModelTest, APlantWhoseCompanionIsHomeGrowsWithoutTaps) {
    Start();
    const auto seed = Plant("P_Seed");
    // A_Hedgehog is the companion of P_Seed. None of the 3 taps is given, so green here can only
    // come from the companion.
    Collect("A_Hedgehog");
    const auto detail = Detail(seed);
    EXPECT_EQ(Bar(*detail), "green");
    EXPECT_TRUE(detail->ShowInstantYieldButton.Value());
}

TEST_F(PlantableDetailViewModelTest, ItNamesThePlantItsObjectAndItsCompanionWhoseCardATapOpens) {
    Start();
    RecordingForms forms;
    ServiceContainer::Application().Replace<IForms>(forms);
    const auto detail = Detail(Plant("P_Seed"));
    detail->OnAnimalEmojiClicked();
    // The container works with the local recorder, so it must let go of it before the test
    // returns. This comes ahead of the ASSERT below because a failed ASSERT leaves the test at
    // once.
    ServiceContainer::Application().Unregister<IForms>();
    ASSERT_THAT(forms.Opened, testing::ElementsAre(FormType::AnimalCardDetailsForm));
    // This form of any_cast throws when the state holds another type, so the line checks the type
    // of the state as well as the animal in it.
    EXPECT_EQ(std::any_cast<AnimalCardDetailsState>(forms.LastState).AnimalModel->DefinitionId, "A_Hedgehog");
    EXPECT_EQ(detail->PlantableName.Value(), "LOC_P_SEED");
    EXPECT_EQ(detail->GeneratedObjectName.Value(), "LOC_MO_SEED1");
    EXPECT_EQ(detail->EmojiAnimalName.Value(), "LOC_A_HEDGEHOG");
    EXPECT_FALSE(detail->IsCompanionCollected.Value());
    // Without its companion the plant stands at 0, and the second milestone of M_Seed lies at 2.
    EXPECT_EQ(detail->MilestoneProgressBarText.Value(), "0/2");
}

TEST_F(PlantableDetailViewModelTest, TheBuyAmountCyclesAndStartsAgainForEveryPlant) {
    Start();
    const auto seed = Plant("P_Seed");
    const auto detail = Detail(seed);
    // Starts with the label before any tap, so four taps give five labels, and the last one equals
    // the first only if the cycle wraps round.
    std::vector<std::string> texts{detail->IdleBuyModifierButtonText.Value()};
    for (int tap = 0; tap < 4; ++tap) {
        detail->IdleBuyModifierButtonClicked();
        texts.push_back(detail->IdleBuyModifierButtonText.Value());
    }
    EXPECT_THAT(texts, testing::ElementsAre("1", "10%", "Max", "Next", "1"));

    // Moves the label off "1" first, as the reset would not show otherwise. The new node carries
    // the same plant, so it is Set() that starts the cycle again, not a change of plant.
    detail->IdleBuyModifierButtonClicked();
    auto node = std::make_shared<NodeModel>();
    node->PlantableGuid.Set(seed->Guid);
    detail->Set({.Node = node});
    EXPECT_EQ(detail->IdleBuyModifierButtonText.Value(), "1");
}

TEST_F(PlantableDetailViewModelTest, WhileAHarvestWaitsTheRowsShowWhatTheNextLevelImproves) {
    Start();
    const auto seed = Plant("P_Seed");
    Activate(*seed);
    Collect("A_Hedgehog");
    const auto detail = Detail(seed);
    EXPECT_THAT(Rows(*detail), testing::ElementsAre(Row{"MO_Seed1"}));
    EXPECT_TRUE(detail->IsCompanionCollected.Value());

    // At level 2 the modifier GM_Seed pays 2 of MO_Seed1 instead of 1, which is the improvement
    // the row marks. UpdateProduct() is called by hand, so the test covers the refreshed rows and
    // not whether a new run refreshes them by itself.
    Game().Generators.SetCompletedRuns(seed->GeneratorGuids[0], 1);
    detail->UpdateProduct();
    EXPECT_THAT(Rows(*detail), testing::ElementsAre(Row{"MO_Seed1", false, true}));
}

// A plant of objects and leaves is sound content, and the panel follows its one generator of objects; only a second
// such generator is warned of, as the panel cannot tell which of them to show.
TEST_F(PlantableDetailViewModelTest, ResourcesComeBeforeMergeObjects) {
    Start();
    // The sheet lists G_Berry ahead of G_Coin, so the rows come out in the opposite order to the
    // generators.
    const auto detail = Detail(Plant("P_Both"));
    EXPECT_THAT(Rows(*detail), testing::ElementsAre(Row{"R_IdleCurrency"}, Row{"MO_Berry1"}));
    EXPECT_FALSE(Logged.Saw("has multiple generators"));
}

TEST_F(PlantableDetailViewModelTest, APlantWithTwoGeneratorsOfObjectsIsWarnedOfAndShowsTheFirst) {
    // G_Coin pays a resource and comes first on purpose: the panel must skip it and name the
    // object of G_Seed, the first generator that makes objects. The figure in the warning counts
    // all three generators, not just the two that make objects.
    Sheet("PlantableDefinition", R"([{"id": "P_Twice", "enabled": true, "name": "LOC_P_TWICE",
        "generator_ids": "G_Coin, G_Seed, G_Berry", "modifier": "GM_Twice", "milestone": "M_Plain",
        "companion_animal_id": "A_Cat", "tile_tag_expression": "Meadow"}])");
    Sheet("GeneratorModifierDefinition", R"({"GM_Twice": [
        {"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 5},
        {"level": 0, "generator_id": "G_Berry", "reward": "RR:G:MergeObject:MO_Berry1:1", "max_stack": 4}]})");
    Logged.Allow("has multiple generators");
    Start();
    const auto detail = Detail(Plant("P_Twice"));
    EXPECT_TRUE(Logged.Saw("has multiple generators associated with it (3)"));
    EXPECT_EQ(detail->GeneratedObjectName.Value(), "LOC_MO_SEED1");
}

TEST_F(PlantableDetailViewModelTest, APlantThatGrowsWithThePlayerShowsThePlayersNextMilestone) {
    // With the milestone type PlayerLevel the progress is the player's level and not the
    // companion's: level 1 against the milestone at 2 reads "1/2", though the companion was never
    // collected.
    Sheet("PlantableDefinition", R"([{"id": "P_Seed", "enabled": true, "name": "LOC_P_SEED", "generator_ids": "G_Seed",
        "modifier": "GM_Seed", "milestone": "M_Seed", "companion_animal_id": "Owl", "milestone_type": "PlayerLevel",
        "tile_tag_expression": "Meadow"}])");
    Sheet("AnimalDefinition",
          R"([{"id": "Owl", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild"}])");
    Logged.Allow("appears to be malformed: Owl");
    Start();
    Game().ContextualPlayer.GetPlayer()->Level.Set(1);
    const auto detail = Detail(Plant("P_Seed"));
    EXPECT_TRUE(detail->IsPlayerLevelBase.Value());
    EXPECT_EQ(detail->NextMilestoneLevel.Value(), "2");
    EXPECT_EQ(detail->MilestoneProgressBarText.Value(), "1/2");
    EXPECT_FALSE(detail->HasEmoji.Value());
    EXPECT_TRUE(Logged.Saw("appears to be malformed: Owl"));
}

} // namespace
} // namespace vallowyn
