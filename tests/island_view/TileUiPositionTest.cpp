/*
 * Places a badge over a point in the world and checks where it lands on the screen and how far it
 * has faded. The camera is handed to UpdatePosition as plain values, so the expected position can
 * be worked out from the same numbers.
 */
#include "engine/canvas/Canvas.h"
#include "island_view/IslandViewTags.h"
#include "island_view/camera/CameraScreenspaceUtil.h"
#include "island_view/screen/TileUiPositionController.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

// A badge over a point of the island, faded by a curve that is opaque near the target and clear from 20 units away.
class TileUiPosition : public EngineTest {
protected:
    TileUiPosition() : EngineTest({}) {
        RegisterIslandViewTags(Templates().Components());
        Target.SetPosition({2, 1, 5});
    }

    // The extra attributes also decide the content: text containing "skip" leaves out the Label,
    // which makes the badge an element without children.
    TileUiPositionController& Badge(const std::string& extra) {
        GameObject& canvas = Build(
            R"(<Canvas><Box name="Badge" size="100" alpha="1">
            <TileUiPositionController scalerCurve="0: 1, 20: 0 linear" )" +
            extra + R"(/>)" + (extra.find("skip") == std::string::npos ? "<Box name=\"Label\" size=\"50\"/>" : "") +
            "</Box></Canvas>");
        auto& badge = *canvas.FindDescendant("Badge")->GetComponent<TileUiPositionController>();
        badge.Target = Target;
        RunFrames();
        return badge;
    }

    GameObject& Target = TheScene().Create("Tile");
};

TEST_F(TileUiPosition, SitsWhereTheCameraSeesThePointBelowItsTargetAndFadesWithDistance) {
    TileUiPositionController& badge = Badge("");
    const glm::vec3 eye(2, 11, -5);
    const glm::quat down = glm::angleAxis(glm::radians(45.f), glm::vec3(1, 0, 0));
    badge.UpdatePosition(eye, down, 60);
    const glm::vec2 screen = Screen::ReferenceSize;
    // The point lies two units below the target, which stands at {2, 1, 5}.
    const glm::vec3 expected = CameraScreenspaceUtil::WorldToScreenPos(eye, down, 60, screen.x, screen.y, {2, -1, 5});
    EXPECT_NEAR(glm::distance(glm::vec2(badge.Object().Position()), glm::vec2(expected)), 0, 1e-3);
    // Eye and target share x and differ by 10 in y, and the curve falls from 1 at 0 to 0 at 20, so
    // 10 gives 0.5. The full distance, about 14.1, would give about 0.29.
    EXPECT_NEAR(badge.Group->Alpha(), 0.5f, 1e-4) << "10 units away in x and y";
}

TEST_F(TileUiPosition, AnEmptyElementThatAsksToBeSkippedStaysWhereItIsAndTurnsClear) {
    TileUiPositionController& badge = Badge("skipUpdateWhenNoChildren=\"true\"");
    const glm::vec3 before = badge.Object().Position();
    badge.UpdatePosition({0, 10, -10}, glm::quat(1, 0, 0, 0), 60);
    EXPECT_EQ(badge.Object().Position(), before);
    EXPECT_EQ(badge.Group->Alpha(), 0);
}

} // namespace
} // namespace vallowyn
