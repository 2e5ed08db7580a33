#include <gmock/gmock.h>

#include "core/threading/UserThread.h"
#include "merge/BoardTest.h"
#include "merge/screens/MergeObjectChainViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// The chain screen over the real services, on BoardTest's objects and a chain of five beads.
class ChainScreen : public BoardTest {
protected:
    ChainScreen() {
        Sheet("MergeObjectDefinition", Objects(R"(
            {"id": "MO_Bead1", "becomes": "MO_Bead2", "icon": "bead"}, {"id": "MO_Bead2", "becomes": "MO_Bead3"},
            {"id": "MO_Bead3", "becomes": "MO_Bead4"}, {"id": "MO_Bead4", "becomes": "MO_Bead5"}, {"id": "MO_Bead5"})"));
        ViewInit::Initialize();
    }

    void Show(const std::string& id) {
        Screen = MakeViewModel<MergeObjectChainViewModel>();
        Screen->SetRawState(MergeObjectChainState{.MergeObjectDefinitionId = id});
        Screen->Enable();
        RunFrames();
    }

    void TearDown() override {
        if (Screen) Screen->Dispose();
        Screen.reset();
        BoardTest::TearDown();
    }

    std::shared_ptr<MergeObjectChainViewModel> Screen;
};

TEST_F(ChainScreen, ShowsTheChainInRowsOfFourWithTheUndiscoveredHidden) {
    Start();
    Put("MO_Bead1", {0, 0});
    Show("MO_Bead2");

    std::vector<bool> arrows;
    std::vector<bool> hidden;
    for (const auto& item : Screen->MergeChainProductList) {
        arrows.push_back(item->ShowBecomesArrow.Value());
        hidden.push_back(item->IsHidden.Value());
    }
    EXPECT_THAT(arrows, ElementsAre(true, true, true, false, false));
    EXPECT_THAT(hidden, ElementsAre(false, true, true, true, true));
    EXPECT_EQ(Screen->MergeChainProductList[2]->TooltipDescription.Value(), "Merge level 2 items to reveal this one.");
    EXPECT_EQ(Screen->MergeChainProductList[0]->IconPath.Value(), "bead");
    EXPECT_EQ(Screen->MergeChainProductList[1]->IconPath.Value(), MergeChainItemViewModel::MissingIcon);

    // Without a spawner that makes them, the chests are where the beads are had.
    ASSERT_FALSE(Screen->MergeObjectSourceList.empty());
    EXPECT_TRUE(Screen->MergeObjectSourceList.Items().back()->SourceIsGacha.Value());

    // The cursor points at the shown object a moment after the chain appears.
    EXPECT_EQ(Screen->MergeChainCursor.Value(), -1);
    RunSeconds(0.5);
    EXPECT_EQ(Screen->MergeChainCursor.Value(), 1);
}

// What a spawner releases is shown with its own level, not with the spawner's.
TEST_F(ChainScreen, ASpawnersProductsShowTheirOwnLevels) {
    Sheet("LootTableDefinition", R"({"LT_Hive": [
        {"reward_type": "MergeObject", "reward_id": "MO_Seed1", "min_count": 1, "max_count": 1, "weight": 1},
        {"reward_type": "MergeObject", "reward_id": "MO_Seed3", "min_count": 1, "max_count": 1, "weight": 1}]})");
    Sheet("SpawnerDefinition", R"([{"id": "SP_Hive", "min_charge": 2, "max_charge": 2,
        "spawn_reward": "RR:G:LootTable:LT_Hive:1", "deplete_reward": "RR:G:MergeObject:MO_Honey:1"}])");
    Start();
    Show("MO_Hive");

    EXPECT_TRUE(Screen->ShowProducedMergeObjects.Value());
    EXPECT_EQ(Screen->ObjectNameAndLevel.Value(), "  |  LOC_LVL_LABEL 2");
    ASSERT_EQ(Screen->SpawnerRewardList.size(), 2u);
    EXPECT_THAT(Screen->SpawnerRewardList[0]->TooltipTitle.Value(), testing::EndsWith("LOC_LVL_LABEL 1"));
    EXPECT_THAT(Screen->SpawnerRewardList[1]->TooltipTitle.Value(), testing::EndsWith("LOC_LVL_LABEL 3"));

    // Its button shows the product's own chain on the same screen.
    Screen->SetMergeObjectChain("MO_Seed3");
    EXPECT_FALSE(Screen->ShowProducedMergeObjects.Value());
    EXPECT_EQ(Screen->MergeChainProductList.size(), 4u);
}

} // namespace
} // namespace vallowyn
