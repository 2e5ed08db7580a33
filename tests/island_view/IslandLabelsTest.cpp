#include <vector>

#include <fmt/format.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Compositor.h"
#include "support/EngineTest.h"
#include "ui/shell/KeepOnScreen.h"
#include "ui/shell/ShellTags.h"

namespace vallowyn {
namespace {

// Words that stand on the island, seen through a camera that shows a world unit as 100 screen units.
class IslandLabels : public EngineTest {
protected:
    IslandLabels() : EngineTest({}) {
        RegisterShellTags(Templates().Components());
        TheEngine.GetScreen().SetWorldProjection(glm::mat4(glm::mat3(100)));
    }

    // A chip of 300 by 58 units over a point of the island, a third of its size on the screen, that stops a press as a
    // chip's pill does.
    GameObject& ChipAt(float x, float y = 12) {
        GameObject& plant = Build(R"(<Canvas name="Texts" world="true" size="100 112" scale="0.01">
              <Box name="Chip" size="300 58" anchor="top" at="0 34" hit="true"><KeepOnScreen margin="24"/></Box></Canvas>)");
        plant.SetPosition({x, y, 0});
        RunFrames(2);
        return plant;
    }

    Rect Seen() { return ScreenBounds(Named("Chip")).value(); }
};

TEST_F(IslandLabels, AChipNearAnEdgeSlidesWhollyOntoTheScreenAndBackWhenItsPlantIsInTheOpen) {
    const float width = TheEngine.GetScreen().Size().x;
    GameObject& plant = ChipAt(0.2f);
    EXPECT_NEAR(Seen().Min.x, 24, 0.5f) << "at rest it would start 130 units off the left";

    plant.SetPosition({width / 100 - 0.2f, 12, 0});
    RunFrames(2);
    EXPECT_NEAR(Seen().Max.x, width - 24, 0.5f);

    plant.SetPosition({5, 12, 0});
    RunFrames(2);
    EXPECT_NEAR(Seen().Center().x, 500, 0.5f) << "in the open it stands over its plant again";
}

// A close zoom leaves a plant near the top of the screen, and its chip above it: the chip comes down onto the screen,
// and goes back up over its plant once the camera leaves it room.
TEST_F(IslandLabels, AChipNearTheTopComesDownWhollyOntoTheScreenAndBackUpInTheOpen) {
    const float height = TheEngine.GetScreen().Size().y;
    GameObject& plant = ChipAt(5);
    const Rect atRest = Seen();
    plant.SetPosition({5, height / 100 - 0.3f, 0});
    RunFrames(2);
    EXPECT_NEAR(Seen().Max.y, height - 24, 0.5f);
    EXPECT_NEAR(Seen().Center().x, 500, 0.5f) << "it only comes down";
    EXPECT_TRUE(plant.FindDescendant("Chip")->GetComponent<KeepOnScreen>()->IsSlid());

    plant.SetPosition({5, 12, 0});
    RunFrames(2);
    EXPECT_FALSE(plant.FindDescendant("Chip")->GetComponent<KeepOnScreen>()->IsSlid());
    EXPECT_NEAR(Seen().Min.y, atRest.Min.y, 0.5f) << "over its plant again";
}

TEST_F(IslandLabels, ASlidChipGivesWayToAControlKeptClearAndToAChipBeforeIt) {
    GameObject& first = ChipAt(0.2f);
    GameObject& second = ChipAt(0.3f);
    GameObject& open = ChipAt(5);
    const auto chipOf = [](GameObject& plant) { return plant.FindDescendant("Chip")->GetComponent<KeepOnScreen>(); };
    RunFrames(2);
    EXPECT_TRUE(chipOf(second)->IsSlid());
    EXPECT_FALSE(chipOf(first)->HasGivenWay());
    EXPECT_TRUE(chipOf(second)->HasGivenWay()) << "both slid to the same place, and the later makes way";
    EXPECT_FALSE(IsShown(*second.FindDescendant("Chip")));
    EXPECT_FALSE(chipOf(open)->HasGivenWay());
    // Out of sight, it takes no press either: a tap there goes to the chip that is shown.
    const glm::vec2 hidden = ScreenBounds(*second.FindDescendant("Chip")).value().Center();
    std::vector<GameObject*> hit;
    for (const PointerHit& each : TheEngine.GetCompositor().RayCast(hidden)) hit.push_back(each.Object);
    EXPECT_EQ(hit, std::vector<GameObject*>{first.FindDescendant("Chip")});

    // The one before it goes back into the open, and the way is clear.
    first.SetPosition({8, 12, 0});
    RunFrames(3);
    EXPECT_FALSE(chipOf(second)->HasGivenWay());
    EXPECT_TRUE(IsShown(*second.FindDescendant("Chip")));

    // A button over the slid chip's place moves it out of sight; the chip over its own plant never gives way.
    const glm::vec2 at = ScreenBounds(*second.FindDescendant("Chip")).value().Center();
    GameObject& button = Build(fmt::format(R"(<Canvas><Box name="Gear" with="KeepClear" anchor="bottom-left"
        at="{} {}" size="120 120"/></Canvas>)",
                                           at.x, at.y));
    const glm::vec2 openAt = ScreenBounds(*open.FindDescendant("Chip")).value().Center();
    GameObject& other = Build(fmt::format(R"(<Canvas><Box with="KeepClear" anchor="bottom-left"
        at="{} {}" size="120 120"/></Canvas>)",
                                          openAt.x, openAt.y));
    RunFrames(3);
    EXPECT_TRUE(chipOf(second)->HasGivenWay());
    EXPECT_FALSE(chipOf(open)->HasGivenWay());
    other.Destroy();

    button.Destroy();
    RunFrames(3);
    EXPECT_FALSE(chipOf(second)->HasGivenWay());
}

TEST_F(IslandLabels, AChipWiderThanTheScreenKeepsItsStartOnIt) {
    EXPECT_EQ(KeepOnScreen::ShiftOnto(-50, 200, 1125, 24), 74);
    EXPECT_EQ(KeepOnScreen::ShiftOnto(1000, 1200, 1125, 24), -99);
    EXPECT_EQ(KeepOnScreen::ShiftOnto(-50, 1300, 1125, 24), 74);
    EXPECT_EQ(KeepOnScreen::ShiftOnto(100, 1300, 1125, 24), -76);
    EXPECT_EQ(KeepOnScreen::ShiftOnto(24, 1101, 1125, 24), 0);
}

} // namespace
} // namespace vallowyn
