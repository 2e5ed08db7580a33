#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/island/NodeFocusMaker.h"
#include "contracts/island/NodeModel.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/threading/UserThread.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "island/map/NodeService.h"
#include "merge/BoardTest.h"
#include "merge/screens/MergeObjectChainViewModel.h"
#include "merge/sources/MergeObjectSourceService.h"
#include "ui/shell/TooltipRequests.h"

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

// Notes the camera moves that it is asked to make, and makes them at once.
class NotedFocus final : public CommandBase {
public:
    NotedFocus(std::vector<std::string>& notes, std::string note) : _notes(notes), _note(std::move(note)) {}

private:
    void OnExecute() override {
        _notes.push_back(_note);
        Succeed();
    }
    std::vector<std::string>& _notes;
    std::string _note;
};

// The seeds grow on a plantable that stands on two nodes: its entry's button points the camera at the first of them
// that stands on the island, selects it and closes the chain. While neither stands there, as in a zone not yet open,
// the button does nothing. Without the island's views to move the camera, the island still comes forward.
TEST_F(ChainScreen, APlantablesButtonShowsItsFirstNodeOnTheIsland) {
    Sheet("GeneratorDefinition", R"([{"id": "G_Seed", "tags": "Primary", "payout_time": 100}])");
    Sheet("GeneratorModifierDefinition", R"({
        "GM_Seed": [{"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 5}]})");
    Sheet("PlantableMilestoneDefinition", R"({"M_Seed": [{"xp": 0, "payout_multiplier": 1}]})");
    Sheet("PlantableDefinition", R"([{"id": "P_Seed", "enabled": true, "name": "LOC_P_SEED", "generator_ids": "G_Seed",
        "modifier": "GM_Seed", "milestone": "M_Seed"}])");
    Sheet("NodeDefinition",
          R"([{"id": "N_Meadow", "plantable_id": "P_Seed"}, {"id": "N_Field", "plantable_id": "P_Seed"}])");
    Start();
    Game().MergeObjectSources.Initialize();

    std::vector<std::string> selected;
    std::vector<FocusTarget> navigated;
    MessageBroker::Default().Subscribe<NodeSelected>(Owner,
                                                     [&](const NodeSelected& event) { selected.push_back(event.Id); });
    MessageBroker::Default().Subscribe<ForceNavigationChangeEvent>(
        Owner, [&](const ForceNavigationChangeEvent& event) { navigated.push_back(event.Target); });
    // The tooltip's button runs what the entry registered under its id.
    std::map<std::string, std::function<void()>> buttons;
    MessageBroker::Default().Subscribe<TooltipButtonActionMap>(Owner, [&](const TooltipButtonActionMap& message) {
        buttons[message.TooltipButtonId] = message.TooltipButtonAction;
    });

    std::vector<std::string> focused;
    NodeFocusMaker::Shared() = [&focused](const std::string& node, FocusTarget target, float lens, float seconds,
                                          bool canMove) -> CommandPtr {
        return std::make_shared<NotedFocus>(
            focused, fmt::format("{} {} {}/{} {}", node, EnumName(target), lens, seconds, canMove));
    };
    Show("MO_Seed2");
    ASSERT_TRUE(buttons["P_Seed"]);
    buttons["P_Seed"]();
    EXPECT_THAT(focused, ElementsAre());
    EXPECT_THAT(selected, ElementsAre());
    EXPECT_FALSE(Screen->ShouldClose.Value());

    Engine island{{}};
    Game().Nodes.GetNode("N_Field")->CameraAnchor = island.GetScene().Create("FieldAnchor");
    buttons["P_Seed"]();
    NodeFocusMaker::Shared() = nullptr;
    Game().Nodes.GetNode("N_Field")->CameraAnchor = nullptr;
    EXPECT_THAT(focused, ElementsAre("N_Field IdleLayer 6/0 true"));
    EXPECT_THAT(selected, ElementsAre("N_Field"));
    EXPECT_TRUE(Screen->ShouldClose.Value());

    Show("MO_Seed1");
    ASSERT_TRUE(buttons["P_Seed"]);
    buttons["P_Seed"]();
    EXPECT_THAT(navigated, ElementsAre(FocusTarget::IdleLayer));
    EXPECT_THAT(selected, ElementsAre("N_Field", "N_Meadow"));
}

} // namespace
} // namespace vallowyn
