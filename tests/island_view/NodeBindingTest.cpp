/*
 * Shows a node's view model through a NodeBinding and checks what happens to the map underneath.
 * The binding looks up the placement for the node's id, moves the view there, takes the placement
 * in as a child and fills its containers with the animal and the plant. Later changes reach it
 * through view model properties and broker messages, and the tests run frames before they look at
 * spawned objects or art. The last test does the same with the island's own templates.
 */
#include "island_view/nodes/NodeBinding.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/island/IslandScreenEvents.h"
#include "engine/motion/Animator.h"
#include "island/map/NodeService.h"
#include "island_view/NodesTest.h"
#include "island_view/nodes/NodePlacement.h"
#include "island_view/nodes/NodeStage.h"
#include "island_view/nodes/NodeViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {
namespace {

// Only N_Glade has a placement here, which makes any other id a node without a place. The plant
// container's scale of 1.5 is the size a new plant has to reach.
constexpr const char* Map = R"(<Object>
  <Object name="Glade" at="3 0 -3">
    <NodePlacement id="N_Glade" animalContainer="Animals" plantContainer="Plants" nodeStage="Stage"/>
    <Object name="Stage"><NodeStage>
      <Stages><Sprite name="Wild" width="1"/></Stages>
      <Stages><Sprite name="Tended" width="1"/></Stages>
    </NodeStage></Object>
    <Object name="Animals"/>
    <Object name="Plants" scale="1.5"><NodePlantContainer/></Object>
  </Object>
  <NodeLocator/>
</Object>)";

// The paths name properties of NodeViewModel. The plant's animator tells the two ways of appearing
// apart: it loops in Rest until TriggerNodeReveal sends it to Reveal. The anchor's offset of -2 in
// z decides where a camera pan ends.
constexpr const char* NodeView = R"(<Object name="NodeView">
    <NodeBinding path="Node" isSelectedPath="IsSelected" animalViewModelPath="Animal"
                 plantableViewModelPath="Plantable" nodeLevelPath="NodeLevel" cameraAnchor="Anchor">
      <AnimalTemplate><Object name="AnimalView"><Object name="SpawnContainer"/></Object></AnimalTemplate>
      <PlantableTemplate>
        <Object name="PlantView">
          <SpawnContainer containerAnimator="self"/>
          <Animator><State name="Rest" loop="true"/><State name="Reveal" on="TriggerNodeReveal"/></Animator>
        </Object>
      </PlantableTemplate>
    </NodeBinding>
    <Object name="Anchor" at="0 0 -2"/>
</Object>)";

class NodeBindingTest : public NodesTest {
protected:
    // Shows the node in its view, over the map.
    void ShowNode(const std::string& id) {
        // The order matters: the island supplies the node, and the map with its locator must stand
        // before the view starts and looks for its placement.
        StartIsland();
        Build(Map);
        Node_ = MakeViewModel<NodeViewModel>();
        Node_->Set({Node(id)});
        ItemView* view = nullptr;
        TheEngine.GetTemplates().Define("NodeView", NodeView);
        TheEngine.GetTemplates().Get("NodeView").Instantiate(nullptr, [&](GameObject& root) {
            view = &root.AddComponent<ItemView>();
        });
        // The context is set before Init, so the bindings start with the node already there.
        view->SetDataContext(Node_);
        view->Init();
        RunFrames(5);
    }

    // Leaves out children that are already destroyed, so a plant that was just replaced is not
    // counted beside its successor.
    std::vector<GameObject*> Spawned(const char* container) {
        std::vector<GameObject*> alive;
        for (GameObject* child : Named(container).Children())
            if (!child->IsDestroyed()) alive.push_back(child);
        return alive;
    }

    std::shared_ptr<NodeViewModel> Node_;
};

TEST_F(NodeBindingTest, TheNodeViewTakesItsPlacementAndShowsWhatStandsOnItWithoutFuss) {
    ShowNode("N_Glade");
    // The template calls the object NodeView; finding it under the node's id shows that the
    // binding renamed it.
    GameObject& view = Named("N_Glade");
    EXPECT_EQ(view.Position(), glm::vec3(3, 0, -3));
    EXPECT_EQ(Named("Glade").Parent(), &view);
    EXPECT_EQ(Node("N_Glade")->CameraAnchor.Get(), &Named("Anchor"));

    ASSERT_EQ(Spawned("Plants").size(), 1u);
    // What already stands on the node when the view opens appears at rest, without the reveal that
    // a later plant gets.
    EXPECT_TRUE(Spawned("Plants")[0]->GetComponent<Animator>()->IsIn("Rest"));
    ASSERT_EQ(Spawned("Animals").size(), 1u);
    EXPECT_EQ(Spawned("Animals")[0]->LocalScale(), glm::vec3(1));
}

TEST_F(NodeBindingTest, OnlyTheLatestOfTwoQuickPlantablesIsSpawnedAndItGrowsIn) {
    ShowNode("N_Glade");
    // Both changes come without a frame between them, while the plant from ShowNode still stands.
    // One survivor means that the old plant went and the first of the two did not stay.
    Node_->Plantable.Set(MakeViewModel<PlantableViewModel>());
    Node_->Plantable.Set(MakeViewModel<PlantableViewModel>());
    RunFrames(3);
    const auto plants = Spawned("Plants");
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_TRUE(plants[0]->GetComponent<Animator>()->IsIn("Reveal"));
    // Gives the new plant time to grow to its full size.
    RunSeconds(0.2);
    EXPECT_EQ(plants[0]->LocalScale(), glm::vec3(1.5f)); // the container's authored scale

    Node_->Plantable.Set(nullptr);
    RunFrames(3);
    EXPECT_TRUE(Spawned("Plants").empty());
}

TEST_F(NodeBindingTest, ALevelShownLaterSwapsTheStageArt) {
    ShowNode("N_Glade");
    auto& stage = *Named("Stage").GetComponent<NodeStage>();
    EXPECT_EQ(stage.ShownStage()->Name(), "Wild(Clone)");
    // The game's level changes first. The message below names just the node and the tint, so the
    // level has to come from the game.
    Game().Nodes.SetNodeLevel("N_Glade", 2);
    MessageBroker::Default().Publish(UpdateNodeLevel{.NodeId = "N_Glade", .ShowTint = true});
    RunFrames(5);
    EXPECT_EQ(stage.ShownStage()->Name(), "Tended(Clone)");
}

TEST_F(NodeBindingTest, ATapPansTheCameraOnlyToANodeWithSomethingToSee) {
    std::vector<ForceCameraToPositionEvent> pans;
    // Listens before the view is shown, so a pan caused by the showing itself would also be
    // counted.
    MessageBroker::Default().Subscribe<ForceCameraToPositionEvent>(
        Owner, [&](const ForceCameraToPositionEvent& pan) { pans.push_back(pan); });
    ShowNode("N_Glade");
    Node_->TileTabbed();
    ASSERT_EQ(pans.size(), 1u);
    // The target is the anchor in world space: x is 3 + 0, and z is -3 + -2 = -5.
    EXPECT_FLOAT_EQ(pans[0].X, 3);
    EXPECT_FLOAT_EQ(pans[0].Z, -5);
    EXPECT_FLOAT_EQ(pans[0].TransitionTime, 0.3f);

    Game().Nodes.LockNodes({"N_Glade"}, NodeState::Hidden);
    Node_->TileTabbed();
    // Still the one pan from before, so the tap on the hidden node added none.
    EXPECT_EQ(pans.size(), 1u);
}

TEST_F(NodeBindingTest, ANodeWithoutAPlacementStandsAside) {
    ShowNode("N_Ruin");
    // The map keeps its own hierarchy, as the view did not take the Glade in. The tap and the new
    // plant that follow must pass without effect.
    EXPECT_EQ(Named("Glade").Parent()->Name(), "Test(Clone)");
    Node_->TileTabbed();
    Node_->Plantable.Set(MakeViewModel<PlantableViewModel>());
    RunFrames(3);
    EXPECT_TRUE(Spawned("Plants").empty());
}

} // namespace
} // namespace vallowyn

namespace vallowyn {
namespace {

// The node view that the island screen makes, over the real map.
TEST_F(NodesTest, TheIslandsNodeViewTakesItsPlaceOnTheMapAndAnswersATap) {
    StartIsland();
    TheEngine.GetTemplates().Get("Island/Map").Instantiate();
    RunFrames();
    auto node = MakeViewModel<NodeViewModel>();
    node->Set({Node("N_Glade")});
    // The map has no N_Glade; the island's own plant bed stands in for it.
    Game().Nodes.GetNode("N_Glade")->NodeId = "N_Z1_1";
    // The view model has its node, and the node its new id, before the view exists, because the id
    // decides which placement is taken. The template brings its own view, so the context is set in
    // the callback and no Init is called here.
    GameObject& view = TheEngine.GetTemplates().Get("Island/NodeView").Instantiate(nullptr, [&](GameObject& root) {
        root.GetComponent<ViewBase>()->SetDataContext(node);
    });
    RunFrames(5);
    EXPECT_EQ(view.Name(), "N_Z1_1");
    EXPECT_EQ(view.Position(), glm::vec3(-3, 0, -3));
    EXPECT_TRUE(view.FindDescendant("SpawnContainer")); // the fox stands in the bed's animal container
    EXPECT_TRUE(view.FindChild("HighlightAnchor/SelectionRing"));
    EXPECT_FALSE(view.FindChild("HighlightAnchor/SelectionRing")->IsActive());
    node->SetSelected(true);
    RunFrames();
    EXPECT_TRUE(view.FindChild("HighlightAnchor/SelectionRing")->IsActive());
}

} // namespace
} // namespace vallowyn
