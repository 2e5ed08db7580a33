/*
 * Checks how objects in a scene follow the change between day and night: a turning object, a
 * colour grade with a light, and a sprite that swaps its material. The constructor lays out the
 * feature sheet and the tags, SetUp starts the game and grants the permission, and the tests then
 * build their objects in an Engine that the fixture owns. Two tests drive the clock and let
 * seconds pass; the material test publishes the event itself.
 */
#include "contracts/island/IGameTimeService.h"
#include "contracts/progression/IPermissionService.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/world/Lighting.h"
#include "engine/world/SpriteRenderer.h"
#include "island/clock/GameTimeService.h"
#include "island_view/IslandViewTags.h"
#include "island_view/IslandViewTest.h"
#include "island_view/daynight/DayNightBindings.h"
#include "island_view/daynight/DayNightFollowers.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

// The island's clock, with day and night switched on, under a small world of its followers.
class DayNight : public IslandViewTest {
protected:
    DayNight() {
        Sheet("FeatureDefinition", R"([{"id": "F_DayNight", "feature": "DayNight", "enabled": true}])");
        RegisterIslandViewTags(World.GetTemplates().Components());
    }

    void SetUp() override {
        StartGame();
        Game().Permissions.AddPermission(Feature::DayNight);
    }

    // Runs frames after instantiating, so that the new components have had a chance to start
    // before a test reads them or moves the clock.
    GameObject& Build(const std::string& xml) {
        World.GetTemplates().Define("Test", xml);
        GameObject& built = World.GetTemplates().Get("Test").Instantiate();
        RunFrames();
        return built;
    }

    IGameTimeService& Clock() { return Game().GameTime; }

    Engine World{{}};
};

TEST_F(DayNight, TheTurnedObjectStartsAtTheHoursAngleAndTurnsWithTheClock) {
    Clock().ChangeDayNightCycle();
    ASSERT_EQ(Clock().CurrentCycle(), DayNightCyclePresence::Night);
    GameObject& sun = Build(R"(<Object rotation="50 0 0"><DayNightManager/></Object>)");
    EXPECT_FLOAT_EQ(sun.LocalEulerAngles().y, -180) << "at once, without a turn";

    Clock().ChangeDayNightCycle();
    // By night the angle is -180 and by day -30. After 0.5 seconds it has left -180, and after 1.1
    // in all it rests at -30, with the 50 degrees about x from the XML kept.
    RunSeconds(0.5);
    EXPECT_GT(sun.LocalEulerAngles().y, -180);
    RunSeconds(0.6);
    EXPECT_NEAR(sun.LocalEulerAngles().y, -30, 1e-3);
    EXPECT_NEAR(sun.LocalEulerAngles().x, 50, 1e-3);

    sun.Destroy();
    RunFrames();
    Clock().ChangeDayNightCycle(); // reaches nothing that has gone
    RunFrames();
}

TEST_F(DayNight, NightTintsTheWorldAsTheHourEasesAndOnlyWhatIsSwitchedOnFollowsIt) {
    GameObject& world = Build(R"(<Object>
        <PostProcessVolume name="Grade">
          <IdleDayNightBinding isPostProcessing="true" dayColor="#FFFFFF" nightColor="#6F7FC8"/>
        </PostProcessVolume>
        <Light name="Sun" with="PostProcessVolume"><IdleDayNightBinding isLight="true"/></Light>
        <DayNightHourPublisher transitionSeconds="2" nightColorTemp="9500"/>
    </Object>)");
    auto* grade = world.FindDescendant("Grade")->GetComponent<PostProcessVolume>();
    auto* sun = world.FindDescendant("Sun");
    EXPECT_EQ(grade->ColorFilter, Color::White()) << "by day the grade leaves the colours alone";

    Clock().ChangeDayNightCycle();
    // One second is half of transitionSeconds, so the colour is between white and the night
    // colour: red is on its way from 1 to 0x6F / 255, about 0.435. The next 1.1 seconds make 2.1,
    // just past the end.
    RunSeconds(1);
    const Color dusk = *grade->ColorFilter;
    EXPECT_LT(dusk.B, 1);
    EXPECT_GT(dusk.R, 0x6F / 255.f);
    RunSeconds(1.1);
    const Color night = *Color::Parse("#6F7FC8");
    EXPECT_NEAR(grade->ColorFilter->R, night.R, 1e-5);
    EXPECT_NEAR(grade->ColorFilter->B, night.B, 1e-5);
    EXPECT_FLOAT_EQ(sun->GetComponent<Light>()->ColorTemperature, 9500);
    EXPECT_FALSE(sun->GetComponent<PostProcessVolume>()->ColorFilter) << "the sun's binding leaves its volume alone";
}

TEST_F(DayNight, OnlyFullDayShowsTheDayMaterial) {
    GameObject& glow = World.GetScene().Create("Glow");
    auto& sprite = glow.AddComponent<SpriteRenderer>();
    auto& swap = glow.AddComponent<DayNightMaterialSwapBinding>();
    swap.DayMaterial = std::make_shared<Material>("Day");
    swap.NightMaterial = std::make_shared<Material>("Night");
    // The values run in order on one sprite, so the way back to Day is covered too. 0.999 gives
    // Night: the value has to reach 1 for the day material.
    for (const auto& [hour, material] :
         std::vector<std::pair<float, std::string>>{{1, "Day"}, {0.999f, "Night"}, {0, "Night"}, {1, "Day"}}) {
        MessageBroker::Default().Publish(DayNightEvent{.DayNightValue = hour});
        EXPECT_EQ(sprite.SharedMaterials().at(0)->Name(), material) << hour;
    }
}

} // namespace
} // namespace vallowyn
