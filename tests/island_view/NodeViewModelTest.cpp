/*
 * Checks what a node's view model shows and opens when its node, the node service or a broker
 * message changes. A test writes any sheets of its own, calls StartIsland(), and then makes the
 * view model through ViewOf(), because the node comes out of the running game. From there it
 * changes the model, calls the service or publishes a message, and reads the values straight away:
 * no frame is run, so updates have to arrive within the call itself.
 */
#include "island_view/nodes/NodeViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/FormType.h"
#include "island/map/NodeService.h"
#include "island_view/NodesTest.h"
#include "island_view/nodes/NodeEvents.h"
#include "progression/tasks/TaskChainService.h"
#include "support/backend/FakeScreens.h"

namespace vallowyn {
namespace {

class NodeViewModelTest : public NodesTest {
protected:
    // The tint counter subscribes only after Set(), so it is there for later changes. Tints
    // belongs to the fixture: two views in one test add to the same number.
    std::shared_ptr<NodeViewModel> ViewOf(const std::string& nodeId) {
        auto viewModel = MakeViewModel<NodeViewModel>();
        viewModel->Set({Node(nodeId)});
        viewModel->NodeLevelTintTrigger.Subscribe(Owner, [this] { ++Tints; });
        return viewModel;
    }

    void Publish(UpdateNodeLevel message) { MessageBroker::Default().Publish(message); }

    int Tints = 0;
};

TEST_F(NodeViewModelTest, TheShownLevelWaitsForItsMessageAndFlashesOnlyWhenItChanges) {
    StartIsland();
    auto node = ViewOf("N_Ruin");
    Game().Nodes.SetNodeLevel("N_Ruin", 2);
    // The service already holds level 2, but the view keeps 0 until a message names its node.
    EXPECT_EQ(node->NodeLevel.Value(), 0);

    Publish({.NodeId = "N_Glade", .ShowTint = true});
    EXPECT_EQ(node->NodeLevel.Value(), 0);

    Publish({.NodeId = "N_Ruin", .ShowTint = true});
    // The message as sent here names no level, so the 2 is read from the node; going from 0 to 2
    // is a change, hence the one flash.
    EXPECT_EQ(node->NodeLevel.Value(), 2);
    EXPECT_EQ(Tints, 1);
    Publish({.NodeId = "N_Ruin", .ShowTint = true}); // nothing new to show
    EXPECT_EQ(Tints, 1);

    Game().Nodes.SetNodeLevel("N_Ruin", 3);
    Publish({.NodeId = "N_Ruin", .ShowTint = false});
    EXPECT_EQ(node->NodeLevel.Value(), 3);
    EXPECT_EQ(Tints, 1);
}

TEST_F(NodeViewModelTest, TheLevelLockShowsOnlyForNodesThatIndicateTheirLevel) {
    Sheet("NodeDefinition", R"([{"id": "N_Hill", "initial_state": "PlayerProgression", "indicate_level": true},
        {"id": "N_Quiet", "initial_state": "PlayerProgression"}])");
    Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Hill, N_Quiet"}])");
    // Both nodes share one group and one condition, so what sets them apart is indicate_level.
    Sheet("NodeGroupDefinition",
          R"([{"id": "NG_Hill", "node_ids": "N_Hill, N_Quiet", "player_condition": )" + LevelCondition(5) + "}]");
    StartIsland();
    Game().Nodes.LockNodes({"N_Hill", "N_Quiet"}, NodeState::PlayerProgression); // the load cleared the group's lock
    auto hill = ViewOf("N_Hill");
    auto quiet = ViewOf("N_Quiet");
    EXPECT_TRUE(hill->ShowLevelLocked.Value());
    EXPECT_EQ(hill->UnlockLevel.Value(), "5");
    // The unlock level is filled in for both nodes, so a view has to go by ShowLevelLocked and not
    // by whether the text is empty.
    EXPECT_FALSE(quiet->ShowLevelLocked.Value());
    EXPECT_EQ(quiet->UnlockLevel.Value(), "5");

    Game().Nodes.UnlockNode("N_Hill", NodeState::PlayerProgression);
    EXPECT_FALSE(hill->ShowLevelLocked.Value());
}

TEST_F(NodeViewModelTest, OnlyAnOpenNodeGrowsItsPlantableAndAReplacedOneEnds) {
    StartIsland();
    auto glade = ViewOf("N_Glade");
    const auto first = glade->Plantable.Value();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsEmpty());
    const auto fox = glade->Animal.Value();
    ASSERT_TRUE(fox);
    EXPECT_EQ(fox->AnimalId, "A_Fox");

    // Two quick changes leave one view model; the ones it replaced have ended.
    Node("N_Glade")->PlantableGuid.Set("P_Unknown");
    // Each replaced view model is kept in a variable, so its scope can be asked about later and no
    // new one can reuse its address, which would spoil the comparisons.
    const auto second = glade->Plantable.Value();
    Node("N_Glade")->PlantableGuid.Set("P_AlsoUnknown");
    const auto third = glade->Plantable.Value();
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(first->HasScopeEnded());
    EXPECT_TRUE(second->HasScopeEnded());
    EXPECT_TRUE(third->IsEmpty()); // the service does not know it

    // With any lock on the node the last view model stays.
    Game().Nodes.LockNodes({"N_Glade"}, NodeState::SetPiece);
    Node("N_Glade")->PlantableGuid.Set("P_Third");
    EXPECT_EQ(glade->Plantable.Value(), third);

    // Disposing the node's view model also ends the ones it holds for its plant and animal.
    glade->Dispose();
    EXPECT_TRUE(third->HasScopeEnded());
    EXPECT_TRUE(fox->HasScopeEnded());
}

TEST_F(NodeViewModelTest, TheAnimalsTaskBubbleOpensItsTask) {
    Sheet("TaskChainDefinition", R"({"TC_Fox": [{"id": "T_Fox1", "task_type": "Narrative", "animal_id": "A_Fox",
                                                 "complete_cost": "RR:R:MergeObject:MO_Seed1:1"}]})");
    StartIsland();
    FakeForms forms;
    ServiceContainer::Application().Replace<IForms>(forms);
    const auto glade = ViewOf("N_Glade");
    const auto fox = glade->Animal.Value();
    ASSERT_TRUE(fox);
    // Without an active chain the bubble would have nothing to open, so this fails first and keeps
    // that cause apart from the view.
    ASSERT_THAT(Game().TaskChains.GetActiveAnimalTaskChains("A_Fox"), testing::SizeIs(1));

    fox->BubbleClicked();
    ASSERT_EQ(forms.Stack.size(), 1u);
    EXPECT_EQ(forms.Stack[0].first, FormType::TaskBarItemDetailForm);
    // The cast throws if the state is of another type. The id is the chain's, not that of its task
    // T_Fox1.
    EXPECT_EQ(std::any_cast<const TaskBarItemDetailState&>(forms.Stack[0].second).Id, "TC_Fox");

    // Once the node has gone, its animal's bubble opens nothing.
    glade->Dispose();
    forms.Stack.clear();
    fox->BubbleClicked();
    EXPECT_TRUE(forms.Stack.empty());
}

TEST_F(NodeViewModelTest, ATapSelectsTheNodeUntilItHasAYieldToCollect) {
    StartIsland();
    std::vector<std::string> selected;
    MessageBroker::Default().Subscribe<NodeSelected>(Owner, [&](const NodeSelected& s) { selected.push_back(s.Id); });
    auto glade = ViewOf("N_Glade");
    int clicks = 0;
    glade->NodeClickedTrigger.Subscribe(Owner, [&] { ++clicks; });

    glade->TileTabbed();
    glade->SetSelected(true);
    EXPECT_TRUE(glade->IsSelected.Value());
    glade->TileTabbed(); // selected, but nothing is ready: the tap selects again
    EXPECT_THAT(selected, testing::ElementsAre("N_Glade", "N_Glade"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(NodeViewModelTest, ASecondSetFollowsOnlyTheNewNode) {
    StartIsland();
    auto node = ViewOf("N_Ruin");
    // From here N_Ruin must no longer reach the view, neither by a message nor by a change of its
    // model; the next lines try both.
    node->Set({Node("N_Hill")});
    Game().Nodes.SetNodeLevel("N_Ruin", 2);
    Publish({.NodeId = "N_Ruin", .ShowTint = true});
    Node("N_Ruin")->ActiveSetPieceTaskChainId.Set("TC_Ruin");
    EXPECT_EQ(node->NodeLevel.Value(), 0);
    EXPECT_FALSE(node->HasActiveSetPieceTask.Value());
    EXPECT_EQ(Tints, 0);

    // Shows that the silence above is not that of a dead view: the new node's changes do arrive.
    Node("N_Hill")->ActiveSetPieceTaskChainId.Set("TC_Hill");
    EXPECT_TRUE(node->HasActiveSetPieceTask.Value());
    EXPECT_FALSE(node->IsTaskInProgress.Value()); // taken once, when the node was set
}

} // namespace
} // namespace vallowyn
