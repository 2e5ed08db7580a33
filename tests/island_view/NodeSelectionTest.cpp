/*
 * Drives NodeSelection with taps on nodes and on the great tree, and reads the outcome from view
 * model flags, panels, played sounds and telemetry. The fixture owns the view models and flags and
 * hands them to the selection, which writes its state into them. A tap selects a node, moves the
 * selection or, on the node already selected, counts as an activation click. StartSelection comes
 * first in the tests that tap, and game state such as locks or animal status is set before the tap
 * that depends on it.
 */
#include "island_view/nodes/NodeSelection.h"

#include "animals/AnimalService.h"
#include "animals/screens/AnimalDetailViewModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/progression/IPermissionService.h"
#include "island/map/NodeService.h"
#include "island/plantables/PlantableService.h"
#include "island_view/NodesTest.h"
#include "island_view/nodes/NodeDetailPanels.h"
#include "island_view/nodes/NodeViewModel.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The island screen's side of selection: its node views, flags and panels.
class NodeSelectionTest : public NodesTest {
protected:
    // The island has to run first because each view model takes its node from the game. The panels
    // must exist before the NodeSelection is made, since they are dereferenced for it.
    void StartSelection() {
        StartIsland();
        Locked = MakeViewModel<LockedNodeDetailViewModel>();
        Quennow = MakeViewModel<QuennowDetailViewModel>();
        AnimalPanel = MakeViewModel<AnimalDetailViewModel>();
        PlantablePanel = MakeViewModel<PlantableDetailViewModel>();
        for (const char* id : {"N_Glade", "N_Ruin", "N_Hill", "N_Fog"}) {
            auto viewModel = MakeViewModel<NodeViewModel>();
            viewModel->Set({Node(id)});
            NodeViewModels.insert_or_assign(id, viewModel);
        }
        Selection = std::make_unique<NodeSelection>(NodeSelectionParts{
            .NodeViewModels = NodeViewModels,
            .ShowingBottomDetails = ShowingBottomDetails,
            .HighlightQuennow = HighlightQuennow,
            .LockedNodeDetail = *Locked,
            .QuennowDetail = *Quennow,
            .PlantableDetail = PlantablePanel.get(),
            .AnimalDetail = AnimalPanel.get(),
        });
    }

    // The id has to be one of the four added in StartSelection, as the result of Find is
    // dereferenced unchecked.
    bool IsSelected(const std::string& id) { return (*NodeViewModels.Find(id))->IsSelected.Value(); }
    void Allow(Feature feature) { Game().Permissions.AddPermission(feature); }

    OrderedMap<std::string, std::shared_ptr<NodeViewModel>> NodeViewModels;
    BoolProperty ShowingBottomDetails;
    BoolProperty HighlightQuennow;
    std::shared_ptr<LockedNodeDetailViewModel> Locked;
    std::shared_ptr<QuennowDetailViewModel> Quennow;
    std::shared_ptr<PlantableDetailViewModel> PlantablePanel;
    std::shared_ptr<AnimalDetailViewModel> AnimalPanel;
    // Declared last so that it is destroyed first, while the flags and panels it was given still
    // exist.
    std::unique_ptr<NodeSelection> Selection;
};

TEST_F(NodeSelectionTest, AHiddenNodeAndADeafIslandDuringAPresentationIgnoreTaps) {
    StartSelection();
    // N_Fog has a view model but is hidden, and N_Nowhere has no view model. Both taps end without
    // a selection, a sound or the bottom details.
    Selection->HandleNodeSelect("N_Fog");
    Selection->HandleNodeSelect("N_Nowhere");
    EXPECT_FALSE(Selection->IsNodeSelected());
    EXPECT_THAT(Sounds.TakePlayed(), IsEmpty());
    EXPECT_FALSE(ShowingBottomDetails.Value());

    // Without a presentation under way, deaf tiles still hear.
    Selection->SetTilesInteractable(false);
    Selection->HandleNodeSelect("N_Ruin");
    EXPECT_TRUE(IsSelected("N_Ruin"));
    EXPECT_TRUE(ShowingBottomDetails.Value());
}

TEST_F(NodeSelectionTest, ABedWithItsCompanionOpensThePlantablePanelAndTheCompanionSpeaks) {
    Logged.Allow("has no generator(s) associated with it");
    StartSelection();
    // With the fox available, the bed still opens the plantable panel and not the animal's. The
    // fox shows up in the sounds, where its id follows the click.
    Game().Animals.SetAnimalStatus("A_Fox", AnimalAvailability::Available, RewardContext::None);
    Selection->HandleNodeSelect("N_Glade");
    EXPECT_TRUE(IsSelected("N_Glade"));
    EXPECT_TRUE(PlantablePanel->IsActive.Value());
    EXPECT_FALSE(AnimalPanel->IsActive.Value());
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("ClickButtonSelect", "A_Fox"));

    // Moving the selection takes the mark off the node before.
    Selection->HandleNodeSelect("N_Ruin");
    EXPECT_FALSE(IsSelected("N_Glade"));
    EXPECT_TRUE(IsSelected("N_Ruin"));
}

TEST_F(NodeSelectionTest, ALockedNodeShowsItsLevelAndNoOtherPanel) {
    StartSelection();
    // Both nodes are locked before the first tap, so each tap meets a node that is already locked.
    Game().Nodes.LockNodes({"N_Glade"}, NodeState::PlayerProgression);
    Game().Nodes.LockNodes({"N_Hill"}, NodeState::PlayerProgression);
    Selection->HandleNodeSelect("N_Glade");
    EXPECT_TRUE(Locked->ShowView.Value());
    // The glade has a plant bed, but the lock takes precedence and its plantable panel stays shut.
    EXPECT_FALSE(PlantablePanel->IsActive.Value());

    Selection->HandleNodeSelect("N_Hill");
    // The level is held as text, and the same 5 appears in the description.
    EXPECT_EQ(Locked->UnlockLevel.Value(), "5");
    EXPECT_EQ(Locked->UnlockDescription.Value(), "(Reach Player Level 5 to Unlock)");

    // Moving on to a node that is not locked hides the view and resets the level text, so nothing
    // of the hill's 5 remains.
    Selection->HandleNodeSelect("N_Ruin");
    EXPECT_FALSE(Locked->ShowView.Value());
    EXPECT_EQ(Locked->UnlockLevel.Value(), "0"); // no group, no level
}

TEST_F(NodeSelectionTest, ASecondTapTakesAnActivationClickAndMayCloseTheSelection) {
    // The panel reads its products from generators that this small map's plant does not describe.
    Logged.Allow("has no generator(s) associated with it");
    StartSelection();
    Game().Animals.SetAnimalStatus("A_Fox", AnimalAvailability::Unavailable, RewardContext::None);
    const std::string guid = Node("N_Glade")->PlantableGuid.Value();
    // The taps below count as activation clicks only while this holds, so the test stops here if
    // it does not.
    ASSERT_TRUE(Game().Plantables.IsPlantActivationEnabled(guid));
    Selection->HandleNodeSelect("N_Glade");
    EXPECT_TRUE(PlantablePanel->IsActive.Value());
    // Taking the sounds empties the list, which keeps those of the first selection out of the next
    // check.
    Sounds.TakePlayed();

    // With the node selected, the first two taps play the tap sound and the third plays the
    // completing one. Without SecondClickCloses, the selection stays open through them.
    Selection->HandleNodeSelect("N_Glade");
    Selection->HandleNodeSelect("N_Glade");
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("SFX_ActivatePlantableTap", "SFX_ActivatePlantableTap"));
    EXPECT_TRUE(Selection->IsNodeSelected());

    // Allowed just before the third tap, so that the tap which completes the activation also
    // closes the selection.
    Allow(Feature::SecondClickCloses);
    Selection->HandleNodeSelect("N_Glade");
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("SFX_ActivatePlantableComplete"));
    EXPECT_FALSE(Selection->IsNodeSelected());
    EXPECT_FALSE(IsSelected("N_Glade"));
    // The id outlives the selection, so it cannot tell whether a node is selected; IsNodeSelected
    // does that.
    EXPECT_EQ(Selection->CurrentlySelectedNodeId(), "N_Glade");

    // The same node again is a first tap, which selects it.
    Selection->HandleNodeSelect("N_Glade");
    EXPECT_TRUE(IsSelected("N_Glade"));
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("ClickButtonSelect", "A_Fox"));
}

TEST_F(NodeSelectionTest, TheGreatTreeTogglesItsPanelAndDropsANodeSelectionFirst) {
    StartSelection();
    Selection->HandleNodeSelect("N_Ruin");
    Selection->QuennowSelected(); // without the feature the node is still dropped
    EXPECT_FALSE(IsSelected("N_Ruin"));
    EXPECT_FALSE(Quennow->IsActive.Value());

    Allow(Feature::Quennow);
    Selection->QuennowSelected();
    EXPECT_TRUE(Quennow->IsActive.Value());
    EXPECT_TRUE(HighlightQuennow.Value());
    // The same call closes the panel again and clears the highlight with it.
    Selection->QuennowSelected();
    EXPECT_FALSE(Quennow->IsActive.Value());
    EXPECT_FALSE(HighlightQuennow.Value());
    // One event covers the call without the feature, the opening and the closing, so a full round
    // counts once.
    EXPECT_EQ(Client.TelemetryEvents("QuennowClicked").size(), 1u);

    // The panel's close control drops the selection.
    Selection->QuennowSelected();
    // Closes from the panel's side instead of by a second tap on the tree. This round also adds
    // one event, which makes two.
    Quennow->Deselect();
    EXPECT_FALSE(Quennow->IsActive.Value());
    EXPECT_EQ(Client.TelemetryEvents("QuennowClicked").size(), 2u);
}

TEST_F(NodeSelectionTest, TheGreatTreesPanelClosesQuietlyWithoutData) {
    // Starts the island without a NodeSelection, so the panel has been given nothing to show.
    StartIsland();
    auto quennow = MakeViewModel<QuennowDetailViewModel>();
    quennow->Deselect();
    // Both ways of closing are tried on a panel that was never opened. It stays inactive, and no
    // click is reported for a tree that nobody tapped.
    quennow->SetSelected(false);
    EXPECT_FALSE(quennow->IsActive.Value());
    EXPECT_TRUE(Client.TelemetryEvents("QuennowClicked").empty());
}

} // namespace
} // namespace vallowyn
