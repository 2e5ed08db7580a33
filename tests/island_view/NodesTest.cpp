/*
 * Sets up the small map that the node tests run on and takes it down again. The constructor
 * registers the tags and writes the sheets before the game starts, so a test can still write
 * sheets of its own before it calls StartIsland(). Templates that a test builds go into the
 * engine's scene, where Named() finds their objects.
 */
#include "island_view/NodesTest.h"

#include "animals/screens/AnimalsTags.h"
#include "core/threading/UserThread.h"
#include "island_view/IslandViewTags.h"
#include "support/SceneObjects.h"
#include "ui/UiTags.h"

namespace vallowyn {

NodesTest::NodesTest() {
    ViewInit::Initialize();
    RegisterUiTags(TheEngine.GetTemplates().Components());
    RegisterAnimalsTags(TheEngine.GetTemplates().Components());
    RegisterIslandViewTags(TheEngine.GetTemplates().Components());

    SheetCoinBush(true);
    Sheet("FeatureDefinition", R"([{"id": "F_Quennow", "feature": "Quennow", "enabled": true},
        {"id": "F_SecondClickCloses", "feature": "SecondClickCloses", "enabled": true}])");
    Sheet("NodeDefinition", R"([
        {"id": "N_Glade", "plantable_id": "P_Coin", "animal_id": "A_Fox"},
        {"id": "N_Ruin", "initial_state": "SetPiece"},
        {"id": "N_Hill", "initial_state": "PlayerProgression", "indicate_level": true},
        {"id": "N_Fog", "initial_state": "Hidden"}])");
    Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Glade, N_Ruin, N_Hill"},
        {"id": "Z_2", "node_ids": "N_Fog", "player_condition": )" +
                                LevelCondition(9) + "}]");
    Sheet("NodeGroupDefinition",
          R"([{"id": "NG_Hill", "node_ids": "N_Hill", "player_condition": )" + LevelCondition(5) + "}]");
}

// The scene goes first, while the services are still there for its views. Sounds is a member of
// this fixture, so the application's container has to let go of it before the fixture ends.
void NodesTest::TearDown() {
    TheEngine.GetScene().DestroyAll();
    ServiceContainer::Application().Unregister<IAudioProducer>();
    GameTest::TearDown();
}

void NodesTest::StartIsland() {
    Start();
    // After Start(), so that nothing Start() registers can take the place of the test's sounds.
    ServiceContainer::Application().Replace<IAudioProducer>(Sounds);
}

GameObject& NodesTest::Build(const std::string& xml, GameObject* parent) {
    TheEngine.GetTemplates().Define("Test", xml);
    GameObject& built = TheEngine.GetTemplates().Get("Test").Instantiate(parent);
    RunFrames();
    return built;
}

GameObject& NodesTest::Named(std::string_view name) {
    return NamedObject(TheEngine.GetScene(), name);
}

} // namespace vallowyn
