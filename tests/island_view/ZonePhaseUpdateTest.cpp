/*
 * Plays a zone's phase update from start to end and checks its order against one shared log of
 * phase triggers and camera changes. The test publishes the end of the shock wave itself, since
 * the update waits for that message.
 */
#include "contracts/island/IZoneService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "island_view/IslandViewTest.h"
#include "island_view/effects/IslandEffectEvents.h"
#include "island_view/zones/ZonePhaseUpdateCommand.h"

namespace vallowyn {
namespace {

// The island without its node in the scene: the camera has nothing to fly to, and the update still plays.
class ZonePhaseUpdateTest : public IslandViewTest {
protected:
    void SetUp() override {
        StartGame();
        Logged.Allow("No zoom target");
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<TriggerPhaseUpdate>(
            Owner, [this](const TriggerPhaseUpdate& phase) { Seen.push_back("phase " + phase.ZoneId); });
        broker.Subscribe<PlayerCanControlCameraEvent>(Owner, [this](const PlayerCanControlCameraEvent& control) {
            Seen.push_back(control.PlayerCanControlCamera ? "camera free" : "camera held");
        });
    }

    std::vector<std::string> Seen;
};

TEST_F(ZonePhaseUpdateTest, TheZonePlaysAfterTheCameraHasSettledAndTheUpdateEndsOnlyOnceItsShockWaveHasPassed) {
    bool isOver = false;
    auto update = std::make_shared<ZonePhaseUpdateCommand>("N_Pond", "Z_Meadow");
    update->IfFinishing([&] { isOver = true; }).Execute();
    // The two runs bracket the trigger: it must not have come by 0.55 seconds and must have come
    // once by 0.65.
    RunSeconds(0.55);
    EXPECT_EQ(std::ranges::count(Seen, "phase Z_Meadow"), 0);
    RunSeconds(0.1);
    EXPECT_EQ(std::ranges::count(Seen, "phase Z_Meadow"), 1);
    EXPECT_EQ(std::ranges::count(Seen, "camera free"), 0);

    // A long wait shows that the update does not end by itself in this time. After the message it
    // ends within 0.7 seconds.
    RunSeconds(30);
    EXPECT_FALSE(isOver);
    MessageBroker::Default().Publish(ShockwaveFinished{});
    RunSeconds(0.7);
    EXPECT_TRUE(isOver);
    EXPECT_EQ(Seen.back(), "camera free");
}

} // namespace
} // namespace vallowyn
