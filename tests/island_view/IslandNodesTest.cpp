/*
 * Checks how the island screen shows its nodes and which detail panel is open. The fixture starts
 * a game on a small map and opens the screen; taps are published as NodeSelected messages, the
 * great tree is selected by a direct call, and the tests read the panels, the selection and the
 * node views. At most one of the four panels is expected open at a time, whichever way it was
 * opened. Opening a zone adds node views while the screen is open, and disposing the screen ends
 * them.
 */
#include "animals/AnimalService.h"
#include "animals/screens/AnimalDetailViewModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/NavigationEvents.h"
#include "island/map/NodeService.h"
#include "island/map/ZoneService.h"
#include "island_view/IslandViewTest.h"
#include "island_view/nodes/NodeDetailPanels.h"
#include "island_view/nodes/NodeEvents.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "island_view/screen/IdleLayerViewModel.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// The island screen's nodes over a small map:
//
//     Z_1  N_Glade  a plant bed, P_Coin          Z_2 (from level 3)  N_Cove  a plant bed, P_Coin
//          N_Den    the home of the animal A_Fox
//          N_Hill   shut until level 5
class IslandNodes : public IslandViewTest {
protected:
    IslandNodes() {
        Sheet("GeneratorDefinition", R"([{"id": "G_Coin", "tags": "Primary", "payout_time": 60,
            "reward_string": "RR:G:MergeObject:MO_Coin:1"}])");
        Sheet("PlantableDefinition", R"([{"id": "P_Coin", "enabled": true, "generator_ids": "G_Coin",
            "milestone": "M_Coin", "tile_tag_expression": "Meadow"}])");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Coin", "icon": "coin", "rarity_id": "RR_Common"}])");
        Sheet("PlantableMilestoneDefinition", R"({"M_Coin": [{"xp": 0, "payout_multiplier": 1}]})");
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
        Sheet("AnimalDefinition", R"([{"id": "A_Fox", "enabled": true, "rarity_id": "RR_Common",
            "animal_type": "AT_Wild"}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 1}]})");
        Sheet("FeatureDefinition", R"([{"id": "F_Quennow", "feature": "Quennow", "enabled": true}])");
        Sheet("NodeDefinition", R"([
            {"id": "N_Glade", "plantable_id": "P_Coin"},
            {"id": "N_Den", "animal_id": "A_Fox"},
            {"id": "N_Hill", "initial_state": "PlayerProgression", "indicate_level": true},
            {"id": "N_Cove", "plantable_id": "P_Coin"}])");
        // LevelCondition returns text that is joined into the JSON, so the raw strings are cut
        // open around it. Z_2 needs level 3, which a new player does not have, so N_Cove is not
        // shown at first.
        Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Glade, N_Den, N_Hill"},
            {"id": "Z_2", "node_ids": "N_Cove", "player_condition": )" +
                                    LevelCondition(3) + "}]");
        Sheet("NodeGroupDefinition",
              R"([{"id": "NG_Hill", "node_ids": "N_Hill", "player_condition": )" + LevelCondition(5) + "}]");
    }

    // The order matters: the game has to run before its services are used, and the animal and the
    // locked hill are put in their states before the screen opens and builds its node views.
    void SetUp() override {
        StartGame();
        Game().Permissions.AddPermission(Feature::Quennow);
        Game().Animals.SetAnimalStatus("A_Fox", AnimalAvailability::Available, RewardContext::None);
        Game().Nodes.LockNodes({"N_Hill"}, NodeState::PlayerProgression);
        Island = Open<IdleLayerViewModel>();
    }

    // The screen is closed before the base class takes down the game it listens to. A test may
    // have disposed it already, so Dispose has to bear a second call.
    void TearDown() override {
        if (Island) Island->Dispose();
        IslandViewTest::TearDown();
    }

    // Keeps the order of the views, which the tests compare as well: zone by zone, in the order of
    // the sheet.
    std::vector<std::string> ShownNodeIds() const {
        std::vector<std::string> ids;
        for (const auto& viewModel : Island->NodeViewModels) ids.push_back(viewModel->Node.Value()->NodeId);
        return ids;
    }

    // Returns null when the node has no view, for example N_Cove before its zone is open. The
    // pointer is shared, so a test can still look at a view after the screen has closed.
    std::shared_ptr<NodeViewModel> ViewOf(const std::string& id) const {
        for (const auto& viewModel : Island->NodeViewModels)
            if (viewModel->Node.Value()->NodeId == id) return viewModel;
        return nullptr;
    }

    // Which of the four panels is open: plantable, locked node, animal, great tree.
    std::vector<bool> OpenPanels() const {
        // The position in this list is what the expected values rely on: {false, true, false,
        // false} means that only the locked node's panel is open.
        return {Island->PlantableDetail->IsActive.Value(), Island->LockedNodeDetail->ShowView.Value(),
                Island->AnimalDetail->IsActive.Value(), Island->QuennowDetail->IsActive.Value()};
    }

    static void Tap(const std::string& id) { MessageBroker::Default().Publish(NodeSelected{id}); }

    std::shared_ptr<IdleLayerViewModel> Island;
};

TEST_F(IslandNodes, EachTapOpensTheNodesOwnPanelAndMovesTheSelection) {
    EXPECT_THAT(ShownNodeIds(), ElementsAre("N_Glade", "N_Den", "N_Hill"));
    EXPECT_EQ(Island->CurrentlySelectedNodeId.Value(), "");

    struct Case {
        const char* Node;
        std::vector<bool> Panels;
    };
    // Nothing is closed between the taps, so each one must also shut the panel that the tap before
    // it opened. N_Hill opens the locked panel because SetUp locked it.
    for (const Case& tap : {Case{"N_Glade", {true, false, false, false}}, Case{"N_Hill", {false, true, false, false}},
                            Case{"N_Den", {false, false, true, false}}}) {
        SCOPED_TRACE(tap.Node);
        Tap(tap.Node);
        EXPECT_EQ(Island->CurrentlySelectedNodeId.Value(), tap.Node);
        EXPECT_EQ(OpenPanels(), tap.Panels);
        EXPECT_TRUE(Island->ShowingBottomDetails.Value());
        // Exactly the tapped node is selected; the others must have let go.
        for (const auto& viewModel : Island->NodeViewModels)
            EXPECT_EQ(viewModel->IsSelected.Value(), viewModel->Node.Value()->NodeId == tap.Node);
    }

    // Closes the panels and clears the mark on the node, but leaves CurrentlySelectedNodeId as it
    // was.
    Island->UnselectTile();
    EXPECT_EQ(OpenPanels(), std::vector<bool>(4, false));
    EXPECT_FALSE(Island->ShowingBottomDetails.Value());
    EXPECT_FALSE(ViewOf("N_Den")->IsSelected.Value());
    EXPECT_EQ(Island->CurrentlySelectedNodeId.Value(), "N_Den") << "the last selection is remembered";
}

TEST_F(IslandNodes, TheGreatTreeTakesOverFromANodeAndClosesOnASecondTap) {
    Tap("N_Glade");
    // The tree is no node: selecting it opens its own panel and highlight, and takes the selection
    // from the glade.
    Island->QuennowSelected();
    EXPECT_EQ(OpenPanels(), std::vector<bool>({false, false, false, true}));
    EXPECT_TRUE(Island->HighlightQuennow.Value());
    EXPECT_FALSE(ViewOf("N_Glade")->IsSelected.Value());

    Island->QuennowSelected();
    EXPECT_EQ(OpenPanels(), std::vector<bool>(4, false));
    EXPECT_FALSE(Island->HighlightQuennow.Value());

    // The tree is opened a third time so that there is a panel for the change of focus to close.
    Island->QuennowSelected();
    MessageBroker::Default().Publish(NavigationContextChange{FocusTarget::MergeLayer});
    EXPECT_FALSE(Island->QuennowDetail->IsActive.Value()) << "leaving for the board drops every panel";
    EXPECT_FALSE(Island->HighlightQuennow.Value());
}

TEST_F(IslandNodes, AnOpenedZoneAddsItsNodesOnceAndClosingEndsThem) {
    Logged.Allow("No zoom target"); // the unveiling's camera flight finds no camera in this test
    const auto glade = ViewOf("N_Glade");
    // Reaching level 3 meets the zone's condition; the zone is then unlocked by the call below,
    // which must succeed for the rest to mean anything.
    Game().ContextualPlayer.GetPlayer()->Level.Set(3);
    ASSERT_TRUE(Game().Zones.TryUnlockZone("Z_2"));
    EXPECT_THAT(ShownNodeIds(), ElementsAre("N_Glade", "N_Den", "N_Hill", "N_Cove"));
    // Compares the pointers: the glade's view is the same object as before and was not built
    // again.
    EXPECT_EQ(ViewOf("N_Glade"), glade) << "the nodes already shown keep their views";
    EXPECT_EQ(ViewOf("N_Cove")->Node.Value(), Game().Nodes.GetNode("N_Cove"));

    // The same message a second time must not add N_Cove twice, so the count stays at 3 + 1 = 4.
    MessageBroker::Default().Publish(ZoneUnlocked{"Z_2"});
    EXPECT_EQ(Island->NodeViewModels.size(), 4u) << "a zone that is open already adds nothing";
    Tap("N_Cove");
    EXPECT_TRUE(ViewOf("N_Cove")->IsSelected.Value()) << "the new node is selectable";

    // Held here so that the view can be examined after Dispose. The glade was there from the start
    // and the cove came later, and both must end with the screen.
    const auto cove = ViewOf("N_Cove");
    Island->Dispose();
    EXPECT_TRUE(glade->HasScopeEnded());
    EXPECT_TRUE(cove->HasScopeEnded());
    EXPECT_TRUE(Island->PlantableDetail->HasScopeEnded());
    // The glade's view still exists, as the test holds it, so a subscription that outlived the
    // screen would show up as a selection.
    Tap("N_Glade");
    EXPECT_FALSE(glade->IsSelected.Value()) << "a closed island hears no taps";
}

} // namespace
} // namespace vallowyn
