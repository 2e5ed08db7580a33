/*
 * Checks the timing of the camera moves that focus on a node and that unveil a newly opened zone.
 * The fixture records the published messages in lists, while a real camera input in a small scene
 * carries out the pans and zooms and reports their end. Time passes only through RunSeconds, so
 * each expectation depends on the sum of the waits before it. A focus locks the camera and pans,
 * zooms after a delay, waits for the zoom's report, lets it settle and then ends.
 */
#include "contracts/island/INodeService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/NodeModel.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "engine/Engine.h"
#include "engine/world/Camera.h"
#include "island/map/NodeService.h"
#include "island_view/IslandViewTest.h"
#include "island_view/camera/CameraTouchInput.h"
#include "island_view/camera/FocusAndZoomNodeCommand.h"
#include "island_view/screen/IdleLayerViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// The Hollow is open from the start; the Shore opens at level 2. Each node's anchor stands in a small scene, over which
// a real island camera answers the moves.
class CameraFocus : public IslandViewTest {
protected:
    CameraFocus() {
        Sheet("NodeDefinition", R"([{"id": "N_Well"}, {"id": "N_Jetty"}])");
        Sheet("ZoneDefinition", R"([
            {"id": "Z_1", "node_ids": "N_Well", "focus_node": "N_Well"},
            {"id": "Z_2", "node_ids": "N_Jetty", "focus_node": "N_Jetty", "player_condition":
             "{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 2}"}])");
        // Subscribing in the constructor comes before the game starts. The lists therefore hold
        // whatever the start publishes too, and the exact matches in the tests would show a stray
        // move.
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<ForceCameraToPositionEvent>(Owner,
                                                     [this](const auto& pan) { Pans.push_back({pan.X, pan.Z}); });
        broker.Subscribe<ZoomCameraEvent>(Owner, [this](const auto& zoom) { Zooms.push_back(zoom.CameraLensSize); });
        broker.Subscribe<PlayerCanControlCameraEvent>(
            Owner, [this](const auto& control) { Control.push_back(control.PlayerCanControlCamera); });
        broker.Subscribe<RevealZone>(Owner, [this](const RevealZone& reveal) { Reveals.push_back(reveal.ZoneId); });
        broker.Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            // Reports about other tag events are ignored, so this holds the latest unveiling only.
            if (tags.Contains(TagEvent::ZoneUnveiled)) Tags = tags.Tags;
        });
    }

    void SetUp() override {
        StartGame();
        // The anchors are attached to the running game's nodes, so this can't be done before
        // StartGame.
        Anchor("N_Well", {-4, 0, 1});
        Anchor("N_Jetty", {-3, 0, -12});
        GameObject& lens = World.GetScene().Create("Lens");
        lens.AddComponent<VirtualCamera>();
        auto& rig = lens.AddComponent<CameraTouchInput>();
        rig.PositionBody = World.GetScene().Create("Body");
        World.GetScene().Create("Camera").AddComponent<Camera>();
    }

    // Gives the node a scene object to be found by. A focus takes its x and z and drops the
    // height: (-4, 0, 1) becomes the pan (-4, 1).
    void Anchor(const std::string& nodeId, glm::vec3 at) {
        GameObject& anchor = World.GetScene().Create(nodeId);
        anchor.SetPosition(at);
        Game().Nodes.GetNode(nodeId)->CameraAnchor = anchor;
    }

    void Focus(const std::string& nodeId, bool canMoveAfterwards) {
        auto focus =
            std::make_shared<FocusAndZoomNodeCommand>(nodeId, FocusTarget::IdleLayer, 15, 0.5f, canMoveAfterwards);
        // Attached before Execute, so that a command ending at once would be counted as well.
        focus->IfOk([this] { ++Finished; });
        focus->Execute();
    }

    Engine World{{}};
    std::vector<std::pair<float, float>> Pans;
    std::vector<float> Zooms;
    std::vector<bool> Control;
    std::vector<std::string> Reveals;
    std::vector<std::string> Tags;
    int Finished = 0; // focus commands that reported ok
};

TEST_F(CameraFocus, AFocusPansZoomsAQuarterSecondLaterAndHandsTheCameraBackWhenTheZoomHasSettled) {
    Focus("N_Well", true);
    EXPECT_THAT(Pans, ElementsAre(std::pair(-4.f, 1.f)));
    EXPECT_THAT(Control, ElementsAre(false));
    // At 0.2 seconds the quarter-second delay is still running; the next step, to 0.3, crosses it.
    RunSeconds(0.2);
    EXPECT_TRUE(Zooms.empty());
    RunSeconds(0.1);
    EXPECT_THAT(Zooms, ElementsAre(15));
    // This reaches 1.2 seconds. The zoom ran from about 0.25 to 0.75, and the settling that
    // follows ends between here and 1.4.
    RunSeconds(0.9); // the zoom's half second, and almost all of the settling
    EXPECT_EQ(Finished, 0);
    RunSeconds(0.2);
    EXPECT_EQ(Finished, 1);
    EXPECT_THAT(Control, ElementsAre(false, true));
}

TEST_F(CameraFocus, AFocusWithoutAnAnchorMovesNothingAndStillEnds) {
    Logged.Allow("No zoom target");
    Focus("N_Nowhere", false);
    RunSeconds(0.6);
    EXPECT_TRUE(Pans.empty());
    EXPECT_TRUE(Zooms.empty());
    EXPECT_EQ(Finished, 1);
    // The first entry is the lock at the start, the second the wish passed as canMoveAfterwards,
    // which is published at the end even when it changes nothing.
    EXPECT_THAT(Control, ElementsAre(false, false)) << "the camera stays locked, as asked";
}

TEST_F(CameraFocus, AFocusWhoseZoomIsReplacedStillEnds) {
    Focus("N_Well", true);
    RunSeconds(0.3);
    // At 0.3 seconds the zoom to 15 has just begun. Being replaced counts as its end, so the focus
    // only has the settling left and is done by 0.9, when an undisturbed one would still be
    // waiting.
    MessageBroker::Default().Publish(ZoomCameraEvent{8, 0.2f});
    RunSeconds(0.6);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Control.back(), true);
}

// A camera that is not listening, as while the board is still in front of the island, never reports the zoom.
TEST_F(CameraFocus, AFocusWhoseZoomTheCameraNeverHearsStillEndsAfterItsGrace) {
    World.GetScene().FindComponent<CameraTouchInput>()->SetEnabled(false);
    Focus("N_Well", true);
    // The longest wait is the delay, the zoom's duration and the grace added together; this stops
    // a tenth of a second short of it.
    RunSeconds(0.25 + 0.5 + FocusAndZoomNodeCommand::ZoomReportGraceSeconds - 0.1);
    EXPECT_THAT(Zooms, ElementsAre(15));
    EXPECT_EQ(Finished, 0);
    // The first tenth uses up the grace, then comes the settling, and the last tenth is margin.
    RunSeconds(0.1 + FocusAndZoomNodeCommand::SettleSeconds + 0.1);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Control.back(), true);
}

TEST_F(CameraFocus, AnOpenedZoneIsUnveiledFromAfarAndTheQueueMovesOnOnceItsRevealHasPlayed) {
    auto island = Open<IdleLayerViewModel>();
    MessageBroker::Default().Publish(ZoneUnlocked{"Z_2"}); // as the zone service does when a reward opens it
    ASSERT_THAT(Requested, ElementsAre(UIEventType::MapReveal));
    // The pan goes to the focus node of Z_2, N_Jetty, whose anchor is at x -3 and z -12.
    EXPECT_THAT(Pans, ElementsAre(std::pair(-3.f, -12.f)));
    // The zoom out has been sent by 0.55 seconds, but the reveal is held back until shortly after
    // it, so that the zone is not unveiled before the camera is ready.
    RunSeconds(0.55);
    EXPECT_THAT(Zooms, ElementsAre(18));
    EXPECT_TRUE(Reveals.empty());
    RunSeconds(0.1);
    EXPECT_THAT(Reveals, ElementsAre("Z_2"));

    MessageBroker::Default().Publish(ZoneUnveiled{"Z_1"});
    // Two seconds are far more than the closing zoom needs, so a reveal that ended on any zone's
    // message would show up here.
    RunSeconds(2);
    EXPECT_THAT(Zooms, ElementsAre(18)) << "another zone's end is not this one's";

    MessageBroker::Default().Publish(ZoneUnveiled{"Z_2"});
    RunSeconds(0.55);
    EXPECT_THAT(Zooms, ElementsAre(18, 6));
    // The fixture's own Finished is a counter and hides the base class's list of finished
    // requests, hence the qualified name.
    EXPECT_TRUE(IslandViewTest::Finished.empty());
    RunSeconds(0.1);
    EXPECT_THAT(Tags, ElementsAre("ZoneUnveiled", "Z_2"));
    EXPECT_THAT(IslandViewTest::Finished, ElementsAre(UIEventType::MapReveal));
    // Control is checked after a further second and by its last value, because the request may
    // finish before the closing focus has handed the camera back.
    RunSeconds(1);
    EXPECT_EQ(Control.back(), true) << "the player has the camera again";
}

} // namespace
} // namespace vallowyn
