#include "island/generators/GeneratorService.h"
#include "island_view/PlantsTest.h"
#include "island_view/plantables/YieldableBubbleViewModel.h"
#include "merge/board/MergeService.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class YieldableBubbleTest : public PlantsTest {
protected:
    std::shared_ptr<MergeYieldableBubbleViewModel> MergeBubble(const std::shared_ptr<PlantableModel>& plantable) {
        auto bubble = MakeViewModel<MergeYieldableBubbleViewModel>();
        bubble->Set({.Plantable = plantable,
                     .OnYield = [this](bool surge) { Yields.push_back(surge); },
                     .OnYieldAvailable = [this] { ++Available; }});
        return bubble;
    }

    void Runs(const PlantableModel& plantable, int index, int runs) {
        Game().Generators.SetCompletedRuns(plantable.GeneratorGuids.at(index), runs);
    }

    std::vector<bool> Yields;
    int Available = 0;
};

TEST_F(YieldableBubbleTest, AWaitingHarvestIsAnnouncedOnceAndATapCollectsItOntoTheBoard) {
    Start();
    const auto seed = Plant("P_Seed");
    Activate(*seed);
    const auto bubble = MergeBubble(seed);
    RecordTags();

    RunSeconds(0.3);
    EXPECT_EQ(Available, 0);
    EXPECT_FALSE(bubble->IsYieldable.Value());

    Runs(*seed, 0, 2);
    RunSeconds(0.3);
    RunSeconds(1);
    EXPECT_EQ(Available, 1);
    EXPECT_TRUE(bubble->IsYieldable.Value());
    EXPECT_EQ(bubble->StackedQuantity.Value(), "2");
    EXPECT_EQ(bubble->MergeItemIcon.Value(), "🌱");
    EXPECT_FALSE(bubble->HasUnique.Value());

    Tags.clear();
    bubble->BubbleClicked();
    EXPECT_THAT(Yields, ElementsAre(false));
    EXPECT_EQ(bubble->StackedQuantity.Value(), "0");
    EXPECT_FALSE(bubble->IsYieldable.Value());
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 2);
    // Two seeds would merge into the next one, which is the sound the tap makes.
    EXPECT_THAT(Tags, Contains(ElementsAre("MO_Seed2", "MergeItemCollected")));
    EXPECT_THAT(Tags, Contains(ElementsAre("P_Seed", "HarvestedPlantable")));

    // Emptied, it announces the next harvest again.
    Runs(*seed, 0, 1);
    RunSeconds(0.3);
    EXPECT_EQ(Available, 2);
}

TEST_F(YieldableBubbleTest, APlantableThatYieldsObjectsAndCurrencyShowsAndCollectsBoth) {
    Logged.Allow("has multiple generators");
    Start();
    const auto mixed = Plant("P_Mixed");
    Collect("A_Fox");
    mixed->Inventory["MO_Seed1"] = 1;
    const auto bubble = MergeBubble(mixed);
    RecordTags();

    Runs(*mixed, 0, 1);
    Runs(*mixed, 1, 3);
    RunSeconds(0.3);
    // The currency has no object to show; of the two objects the rarer one shows.
    EXPECT_EQ(bubble->MergeItemIcon.Value(), "🍓");
    EXPECT_TRUE(bubble->HasUnique.Value());
    EXPECT_EQ(bubble->RewardRarityIndex.Value(), 1);

    const double before = Balance("R_IdleCurrency");
    bubble->BubbleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), before + 30);
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Berry1"), 1);
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 1);
    // The tap sounds like the first of the objects, though more currency waited than either.
    EXPECT_THAT(Tags, Contains(ElementsAre("MO_Berry1", "MergeItemCollected")));

    // Currency alone is still collected by a tap, with no object to report.
    Tags.clear();
    Runs(*mixed, 1, 2);
    bubble->BubbleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), before + 50);
    EXPECT_THAT(Tags, ElementsAre(ElementsAre("P_Mixed", "HarvestedPlantable")));
    EXPECT_TRUE(Logged.Saw("has multiple generators"));
}

TEST_F(YieldableBubbleTest, ATapWithNothingWaitingCollectsNothing) {
    Start();
    const auto seed = Plant("P_Seed");
    Activate(*seed);
    const auto bubble = MergeBubble(seed);
    RecordTags();

    bubble->BubbleClicked();
    EXPECT_TRUE(Yields.empty());
    EXPECT_THAT(Tags, Not(Contains(Contains("HarvestedPlantable"))));
}

TEST_F(YieldableBubbleTest, AnAutoMergingPlantableShowsWhatItsHarvestWouldMergeInto) {
    Sheet("PlantableMilestoneDefinition", R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1, "auto_merge": true}]})");
    Sheet("FeatureDefinition", R"([{"id": "F_AutoMerge", "feature": "AutoMerge", "enabled": true}])");
    Start();
    Game().Permissions.AddPermission(Feature::AutoMerge);
    const auto seed = Plant("P_Seed");
    Activate(*seed);
    // One run to come and three in store make four seeds: two levels up.
    seed->Inventory["MO_Seed1"] = 3;
    const auto bubble = MergeBubble(seed);

    RunSeconds(0.3);
    EXPECT_EQ(bubble->MergeItemIcon.Value(), "🌳");
}

TEST_F(YieldableBubbleTest, AResourceBubbleFollowsItsHandCollectedGeneratorWithoutPolling) {
    Start();
    const auto coin = Plant("P_Coin");
    Collect("A_Cat");
    auto bubble = MakeViewModel<ResourceYieldableBubbleViewModel>();
    bubble->Set({.Plantable = coin});
    RunSeconds(0.5);
    EXPECT_FALSE(bubble->IsYieldable.WasWritten());

    const double before = Balance("R_IdleCurrency");
    bubble->BubbleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), before);

    // Gathering by the leaves is a harvest too, as a daily task that asks for one counts it.
    RecordTags();
    Runs(*coin, 0, 2);
    bubble->BubbleClicked();
    EXPECT_EQ(Balance("R_IdleCurrency"), before + 20);
    EXPECT_EQ(GeneratorOf(*coin)->CompletedRuns.Value(), 0);
    EXPECT_THAT(Tags, Contains(ElementsAre("P_Coin", "YieldableBubbleClicked")));
    EXPECT_THAT(Tags, Contains(ElementsAre("P_Coin", "HarvestedPlantable")));
}

} // namespace
} // namespace vallowyn
