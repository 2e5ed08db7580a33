/*
 * Checks what the engine draws and hits for objects placed in the world. Each test changes the
 * scene, runs frames and reads the quads of the finished frame, so sorting, materials, lighting
 * and cameras are judged by their result on screen. With the fixture's camera a step up its view
 * or sideways is 100 screen units, while a step into depth along the ground is 50, since the sine
 * of 30 degrees is 0.5. Quads count y downwards, whereas WorldToScreen counts it upwards.
 */
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/Lighting.h"
#include "engine/world/SpriteRenderer.h"
#include "support/LoopTest.h"
#include "support/Near.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

constexpr glm::vec2 Middle = Screen::ReferenceSize / 2.f;

// The tolerance is in the units of the points compared, be they of the screen or of the world.
// Both must have the same number of dimensions.
MATCHER_P(IsNearPoint, expected, "") {
    *result_listener << "at " << arg.x << ", " << arg.y;
    return glm::distance(arg, expected) < 0.02f;
}

// A camera that looks down at the origin by 30 degrees and shows 100 screen units to a unit of the world.
class WorldView : public LoopTest {
protected:
    WorldView() {
        // The size is half the height of the view in world units.
        Eye.OrthographicSize = Middle.y / 100;
        Eye.Object().SetLocalEulerAngles({30, 0, 0});
        // Steps back ten units along the camera's own line of sight, which keeps the origin at the
        // middle of the screen with depth 10. The rotation must be set first, because it is read
        // here.
        Eye.Object().SetPosition(Eye.Object().Rotation() * glm::vec3(0, 0, -10));
    }

    GameObject& Place(glm::vec3 position) {
        GameObject& object = Game.GetScene().Create("Object");
        object.SetPosition(position);
        return object;
    }

    // Sprites are told apart by the red of their tint.
    SpriteRenderer& AddSprite(glm::vec3 position, int mark = 255) {
        auto& sprite = Place(position).AddComponent<SpriteRenderer>();
        sprite.SetSprite(Art);
        sprite.SetColor({float(mark) / 255, 1, 1, 1});
        return sprite;
    }

    // Every call runs the loop, so time passes between two calls. The span looks into the frame
    // itself; copy a quad that is to be compared with a later frame.
    std::span<const Quad> Drawn() {
        RunFrames();
        return Game.Frame().Quads();
    }

    std::vector<int> DrawnMarks() {
        std::vector<int> marks;
        for (const Quad& quad : Drawn()) marks.push_back(quad.Colors[0].R);
        return marks;
    }

    // The picture is twice as wide as it is high, so a sprite of width 4 is 2 high.
    static PicturePtr Plain(Color32 color) {
        return std::make_shared<Picture>(
            Picture{.Size = {200, 100}, .Paint = [color](glm::ivec2 size) { return Bitmap(size, color); }});
    }

    // The engine must stay declared before the camera, which is created in its scene during member
    // initialisation.
    Engine Game{{}};
    Camera& Eye = Game.GetScene().Create("Camera").AddComponent<Camera>();
    PicturePtr Art = Plain({200, 0, 0, 255});
};

TEST_F(WorldView, TheCameraMapsBothWaysAndItsRaysReachWhatIsBehindIt) {
    // Two units of depth on the ground rise 2 * sin 30 = 1 unit, thus 100 on screen, and lie 2 *
    // cos 30 = 1.73 farther off than the origin's 10.
    EXPECT_THAT(Eye.WorldToScreen({1, 0, 2}), IsNearPoint(glm::vec3(Middle + 100.f, 10 + std::sqrt(3.f))));
    EXPECT_THAT(*Eye.ScreenToGround(Middle + 100.f), IsNearPoint(glm::vec3(1, 0, 2)));

    // At z = -20 the object is 17.3 nearer than the origin and so 7.3 behind the camera; it
    // appears 20 * 0.5 = 10 units, or 1000 on screen, below the middle.
    GameObject& near = Place({0, 0, -20});
    near.AddComponent<SphereCollider>();
    RunFrames();
    EXPECT_EQ(Game.GetInput().HitAt(Middle - glm::vec2(0, 1000)).Object, &near);
}

TEST_F(WorldView, AStandingSpriteFacesTheCameraAndAFlatOneIsForeshortened) {
    SpriteRenderer& sprite = AddSprite({0, 0, 0});
    sprite.SetWidth(4);
    sprite.Object().SetLocalEulerAngles({0, 20, 0});
    // Corner 0 is the top left and corner 3 the bottom right, with the object's position at the
    // middle of the foot. The full 200 of height and width show that neither the camera's tilt nor
    // the turn of 20 degrees narrows it.
    EXPECT_THAT(Drawn()[0].Corners[0], IsNearPoint(Middle + glm::vec2(-200, -200)));
    EXPECT_THAT(Drawn()[0].Corners[3], IsNearPoint(Middle + glm::vec2(200, 0)));
    EXPECT_THAT(sprite.Bounds().Max, IsNearPoint(glm::vec3(2, 2, 0)));

    // Roll does count: a quarter turn takes the top left from (-2, 2) to (-2, -2), which is 200
    // down on screen.
    sprite.Object().SetLocalEulerAngles({0, 0, 90});
    EXPECT_THAT(Drawn()[0].Corners[0], IsNearPoint(Middle + glm::vec2(-200, 200)));

    sprite.Object().SetLocalEulerAngles({0, 0, 0});
    sprite.SetFlat(true);
    // A flat sprite is centred on its position, so its far edge is at z = 1 and appears only 50
    // above the middle.
    EXPECT_THAT(Drawn()[0].Corners[0], IsNearPoint(Middle + glm::vec2(-200, -50)));
    EXPECT_THAT(sprite.Bounds().Max, IsNearPoint(glm::vec3(2, 0, 1)));
}

TEST_F(WorldView, ASpriteFollowsWhatMovesItsParentAndTheCamerasZoom) {
    GameObject& parent = Place({0, 0, 0});
    SpriteRenderer& sprite = AddSprite({0, 0, 0});
    sprite.Object().SetParent(&parent);
    sprite.SetWidth(4);
    EXPECT_THAT(Drawn()[0].Corners[0], IsNear(Middle + glm::vec2(-200, -200)));

    parent.SetPosition({1, 0, 0});
    EXPECT_THAT(Drawn()[0].Corners[0], IsNear(Middle + glm::vec2(-100, -200)));
    parent.SetLocalScale({2, 2, 2});
    // At twice the scale the sprite is 8 by 4 units, so its left edge is at 100 - 400 = -300.
    EXPECT_THAT(Drawn()[0].Corners[0], IsNear(Middle + glm::vec2(-300, -400)));
    EXPECT_THAT(sprite.ScreenBounds()->Size(), IsNear(glm::vec2(800, 400)));

    Eye.OrthographicSize *= 2;
    // A still world is not redrawn, so the new zoom is announced here. It halves the earlier
    // offsets to -150 and -200.
    Game.GetScene().NoteVisibleChange();
    EXPECT_THAT(Drawn()[0].Corners[0], IsNear(Middle + glm::vec2(-150, -200)));
}

TEST_F(WorldView, TheGroundComesFirstThenSpritesFromFarToNearThenCanvases) {
    GameObject& bubble = Place({0, 0, 9});
    auto& canvas = bubble.AddComponent<Canvas>();
    canvas.SetWorldSpace(true);
    canvas.SetSortingOrder(-50);
    bubble.Rect()->SetSize({1, 1});
    bubble.AddComponent<Image>().SetSprite(Art);
    AddSprite({0, 0, -1}, 4);
    AddSprite({0, 0, 1}, 3);
    AddSprite({0, 0, -2}, 1).SetFlat(true);
    AddSprite({0, 0, 2}, 2).SetFlat(true);
    AddSprite({0, 0, 5}, 5).SetSortingOrder(1);
    AddSprite({50, 0, 0}, 99);
    Eye.SetBackground(Color::Black());
    // The background has red 0. Flat sprites 1 and 2 are not sorted by depth, as the nearer comes
    // first; among the standing ones 3 is behind 4, and 5 is the farthest but has a higher sorting
    // order. The canvas, marked 255, comes last despite its order of -50, and 99 is out of view.
    EXPECT_THAT(DrawnMarks(), ElementsAre(0, 1, 2, 3, 4, 5, 255));

    Eye.SetEnabled(false);
    EXPECT_THAT(DrawnMarks(), ElementsAre());
}

TEST_F(WorldView, SpritesHearWhenTheyComeIntoViewAndMayThenSwitchOthers) {
    SpriteRenderer& watcher = AddSprite({20, 0, 0}, 1);
    SpriteRenderer& doomed = AddSprite({20, 0, 0}, 2);
    SpriteRenderer& culled = AddSprite({20, 0, 0}, 3);
    culled.SetEnabled(false);
    std::vector<bool> heard;
    // The handle turns empty once its object is gone, so the second call, on leaving the view,
    // does not touch the destroyed sprite.
    watcher.VisibilityChanged.Subscribe(Owner, [&, victim = Handle(doomed.Object())](bool isVisible) {
        heard.push_back(isVisible);
        culled.SetEnabled(isVisible);
        if (victim) victim->Destroy();
    });
    RunFrames();

    Eye.Object().SetPosition(Eye.Object().Position() + glm::vec3(20, 0, 0));
    // The handler's changes already count for this drawing: the destroyed sprite is absent and the
    // one it enabled is there.
    EXPECT_THAT(DrawnMarks(), ElementsAre(1, 3));
    Eye.SetEnabled(false);
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(WorldView, AMaterialChangesEverySpriteThatSharesItAndAStillWorldIsNotRedrawn) {
    const auto shared = std::make_shared<Material>("Plant");
    SpriteRenderer& far = AddSprite({0, 0, 1});
    SpriteRenderer& near = AddSprite({0, 0, 0});
    far.SetMaterials({shared});
    near.SetMaterials({shared});
    // From here on this sprite has a material of its own, and asking again returns the same one.
    // Later changes to the shared material therefore reach only the far sprite, which is drawn
    // first.
    const MaterialPtr own = near.OwnMaterials()[0];
    EXPECT_EQ(near.OwnMaterials()[0], own);
    RunFrames(2);

    shared->SetFloat(Material::Saturation, 0);
    own->SetColor(Material::Tint, Color::Black());
    EXPECT_THAT(DrawnMarks(), ElementsAre(255, 0));
    EXPECT_EQ(Drawn()[0].Saturation, 0);
    EXPECT_EQ(Drawn()[1].Saturation, 255);

    const auto revision = Game.Frame().Revision();
    // Setting the value it already has is no change, so the frame keeps its revision.
    shared->SetFloat(Material::Saturation, 0);
    RunFrames(3);
    EXPECT_EQ(Game.Frame().Revision(), revision);
}

TEST_F(WorldView, WindSwaysTheTopAndAnAddedMaterialOutlines) {
    SpriteRenderer& sprite = AddSprite({0, 0, 0});
    const auto plant = std::make_shared<Material>();
    plant->SetFloat(Material::Wind, 1);
    sprite.SetMaterials({plant});
    RunFrames(2);
    const Quad before = Drawn()[0];
    // Reading the frame again lets time pass, so the top has moved on while the foot, corner 2,
    // stays.
    EXPECT_NE(Drawn()[0].Corners[0], before.Corners[0]);
    EXPECT_THAT(Drawn()[0].Corners[2], IsNearPoint(before.Corners[2]));

    const auto outline = std::make_shared<Material>();
    outline->SetFloat(Material::Thickness, 0.035f);
    outline->SetColor(Material::MainColor, Color::Black());
    sprite.SetMaterials({plant, outline});
    // The outline is a quad of its own behind the sprite, hence first in the list.
    EXPECT_EQ(Drawn().front().Kind, QuadKind::Silhouette);
    EXPECT_EQ(Drawn().front().Colors[0].R, 0);
    EXPECT_EQ(Drawn().back().Colors[0].R, 255);
}

TEST_F(WorldView, ASaturationMapGreysWhatIsUnderItsBlack) {
    const auto mapped = [&](Color32 map) {
        return Game.GetWorld().WithSaturationMap(Art, Plain(map))->Paint({4, 2}).At(1, 1);
    };
    // Under black only the brightness is left: red counts for about three tenths, and 200 * 0.3 =
    // 60.
    EXPECT_EQ(mapped({0, 0, 0, 255}), (Color32{60, 60, 60, 255}));
    EXPECT_EQ(mapped({255, 255, 255, 255}), (Color32{200, 0, 0, 255}));
}

TEST_F(WorldView, NightTintsWhatIsLit) {
    AddSprite({0, 0, 1});
    AddSprite({0, 0, 0}).SetLit(false);
    auto& volume = Place({}).AddComponent<PostProcessVolume>();
    auto& sun = Place({}).AddComponent<Light>();
    EXPECT_THAT(DrawnMarks(), ElementsAre(255, 255));

    volume.ColorFilter = Color{0.2f, 1, 1};
    // The filter scales the red of the lit sprite to 255 * 0.2 = 51 and passes over the unlit one.
    EXPECT_THAT(DrawnMarks(), ElementsAre(51, 255));
    sun.ColorTemperature = 3000;
    EXPECT_LT(Drawn()[0].Colors[0].B, Drawn()[0].Colors[0].G);
}

TEST_F(WorldView, TheCameraCutsToItsFirstLeaderAndBlendsToOneOfHigherPriority) {
    auto& usual = Place({1, 0, 0}).AddComponent<VirtualCamera>();
    auto& switcher = Place({}).AddComponent<StateDrivenCamera>();
    switcher.Priority = 0;
    for (const float x : {50.f, 11.f}) {
        GameObject& view = Place({x, 0, 0});
        view.SetParent(&switcher.Object());
        view.AddComponent<VirtualCamera>().Priority = 1000;
    }
    // With the view at 50 switched off, the switcher can only lead to the one at 11. The views'
    // priority of 1000 counts among themselves alone, or they would beat the usual camera now.
    switcher.Object().Children()[0]->SetActive(false);
    usual.OrthographicSize = 7;
    RunFrames();
    EXPECT_EQ(Eye.Object().Position().x, 1);
    EXPECT_EQ(Eye.OrthographicSize, 7);

    switcher.Priority = 100;
    RunFrames(30);
    // Thirty frames are half of the blend: (1 + 11) / 2 = 6, and the size is halfway from 7 to 5.
    EXPECT_NEAR(Eye.Object().Position().x, 6, 0.01);
    EXPECT_NEAR(Eye.OrthographicSize, 6, 0.01);
    RunFrames(31);
    EXPECT_EQ(Eye.Object().Position().x, 11);

    switcher.Priority = 0;
    RunFrames(2);
    // Forcing the position during the blend back ends in a cut: the camera is there at the next
    // reading, with no trace of the blend.
    usual.ForcePosition({-3, 0, 0}, usual.Object().Rotation());
    RunFrames();
    EXPECT_EQ(Eye.Object().Position().x, -3);
}

} // namespace
} // namespace vallowyn
