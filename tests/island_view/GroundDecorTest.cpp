/*
 * Checks how far a zone's decor has its colour back, from the state of the set-piece groups in
 * that zone. The constructor lays out one zone with one glade in the SetPiece state; a test may
 * add a group sheet, then starts the game, and only then builds the decor and reads its
 * saturation.
 */
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/IslandViewTags.h"
#include "island_view/IslandViewTest.h"
#include "island_view/ground/GroundDecorSaturation.h"

namespace vallowyn {
namespace {

// The Hollow's flowers stand over a glade that its set-piece groups restore in three steps.
class GroundDecor : public IslandViewTest {
protected:
    GroundDecor() {
        RegisterIslandViewTags(World.GetTemplates().Components());
        Sheet("NodeDefinition", R"([{"id": "N_Glade", "initial_state": "SetPiece"}])");
        Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Glade"}])");
        Sheet("NodeGroupDefinition", R"([{"id": "NG_Glade", "node_ids": "N_Glade"}])");
        Sheet("SetPieceDefinition", R"([{"id": "SP_A", "node_id": "N_Glade", "task_chain_id": "TC_A"}])");
        Sheet("TaskChainDefinition", R"({"TC_A": [{"id": "TA1", "task_type": "SetPiece"}]})");
    }

    // Call it after StartGame. The frames let the decor work out its saturation before it is
    // returned.
    GroundDecorSaturation& Decor() {
        World.GetTemplates().Define("Test", R"(<Object><GroundDecorSaturation zone="1" steps="3"/>
            <Sprite name="Flower" sprite="🌸" width="0.5"/><Sprite name="Tree" sprite="🌳" width="1.5"/></Object>)");
        auto& decor = *World.GetTemplates().Get("Test").Instantiate().GetComponent<GroundDecorSaturation>();
        RunFrames();
        return decor;
    }

    Engine World{{}};
};

// With no set-piece group defined, no step is reached and the saturation stays 0.
TEST_F(GroundDecor, AZoneThatWaitsToBeRestoredKeepsItsDecorGrey) {
    StartGame();
    EXPECT_EQ(Decor().Saturation(), 0);
}

TEST_F(GroundDecor, EachGroupUnderWayBringsTheDecorAStepIntoColour) {
    // The sheet has to be in place before the game starts.
    Sheet("SetPieceGroupDefinition", R"([{"id": "X_Z1_2", "set_piece_ids": "SP_A", "entry_set_piece_ids": "SP_A",
                                          "node_group_id": "NG_Glade"}])");
    StartGame();
    GroundDecorSaturation& decor = Decor();
    // A single group is defined, yet the result is 2 / 3 and not 1 / 3: its id ends in 2, and the
    // decor has three steps.
    EXPECT_FLOAT_EQ(decor.Saturation(), 2.f / 3);
    const auto& flower = *decor.Object().FindChild("Flower")->GetComponent<SpriteRenderer>();
    const auto& tree = *decor.Object().FindChild("Tree")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(flower.SharedMaterials().at(0), tree.SharedMaterials().at(0)) << "one material greys them all";
}

} // namespace
} // namespace vallowyn
