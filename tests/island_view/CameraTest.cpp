/*
 * Steers the island camera with simulated fingers, wheel turns and messages, and checks where it
 * ends up. Gestures and messages meet in CameraTouchInput, which moves the body over the ground
 * for a pan and changes the virtual camera's orthographic size for a zoom. Forced pans and zooms
 * hold the fingers off until they are done, and the tests run frames to let them finish. A derived
 * fixture adds a large box and two screen bars to check how the camera opens in windows of
 * different shapes, and one test calls the projection helpers without a scene.
 */
#include "engine/world/Camera.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/island/IslandScreenEvents.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "island_view/camera/CameraScreenspaceUtil.h"
#include "island_view/camera/CameraTouchInput.h"
#include "support/EngineTest.h"

namespace vallowyn {
namespace {

// In reference units, as the finger helpers take them; the wheel wants pixels and needs a
// conversion.
constexpr glm::vec2 Middle = Screen::ReferenceSize / 2.f;

// The island's rig: a body on the ground, the virtual camera above it that owns the fingers, and a bounds box of 4 by
// 4, which the padding widens to the limits -3 and 3 on both axes.
class IslandCamera : public EngineTest {
protected:
    IslandCamera() : EngineTest({}) {
        TheScene().Create("Camera").AddComponent<Camera>();
        Lens.Object().SetParent(&Body);
        // Ten up, ten back and tilted down by 45 degrees, the lens looks straight at the body's
        // own position on the ground. The body's x and z are therefore the ground point in the
        // middle of the screen.
        Lens.Object().SetLocalPosition({0, 10, -10});
        Lens.Object().SetLocalEulerAngles({45, 0, 0});
        GameObject& bounds = TheScene().Create("Bounds");
        Bounds = &bounds.AddComponent<BoxCollider>();
        Bounds->Size = {4, 1, 4};
        // The box serves only as a measure; its limits are read although the object is inactive.
        bounds.SetActive(false);

        Rig.InputActiveInFocus = FocusTarget::IdleLayer;
        Rig.PositionBody = Body;
        Rig.CameraBounds = *Bounds;
        Rig.DragSensitivity = 1;
        Rig.StartingCameraHeight = 6;
        // Has to follow the assignment of the box. Half of its size 4 is 2, and the padding of 1
        // on each side makes the limit 3.
        Rig.UpdateCameraBounds();
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            // A forced pan announces its arrival through this tag, so the counter tells how many
            // have completed.
            if (tags.Contains(TagEvent::CinematicCompleted)) ++Arrivals;
        });
        RunFrames();
    }

    glm::vec3 At() const { return Body.LocalPosition(); }

    void Glide(double seconds = 3) { RunSeconds(seconds); }

    // The order of these three matters: Rig is added to the object of Lens, so Lens has to be
    // initialised before it, and all are in place when the constructor's body runs.
    GameObject& Body = TheScene().Create("Body");
    VirtualCamera& Lens = TheScene().Create("Lens").AddComponent<VirtualCamera>();
    CameraTouchInput& Rig = Lens.Object().AddComponent<CameraTouchInput>();
    BoxCollider* Bounds = nullptr;
    int Arrivals = 0;
};

TEST_F(IslandCamera, ADragPansAgainstTheFingerGlidesOnAndStaysWithinTheWidenedBounds) {
    // Spread over 30 steps, the finger moves 10 units at a time, too slowly to leave a glide
    // behind.
    Drag(Middle, Middle + glm::vec2(-300, 0), 30);
    const float afterDrag = At().x;
    EXPECT_GT(afterDrag, 0) << "the ground follows the finger, so the camera moves against it";
    Glide();
    EXPECT_FLOAT_EQ(At().x, afterDrag) << "a slow drag that stops stops the camera";

    PressAt(Middle);
    ReleaseAt(Middle + glm::vec2(-150, 0)); // a flick
    const float afterFlick = At().x;
    Glide(0.1);
    EXPECT_GT(At().x, afterFlick) << "a flick glides on after the finger lifts";

    // Far more than the way to the limit on both axes, so the position must end exactly on the
    // corner.
    Drag(Middle, Middle + glm::vec2(-1000, -1000), 10);
    Glide();
    EXPECT_FLOAT_EQ(At().x, 3);
    EXPECT_FLOAT_EQ(At().z, 3);
    EXPECT_EQ(Rig.Velocity(), glm::vec2(0)) << "the glide stops below the threshold";
}

TEST_F(IslandCamera, ASwipeOnlyCameraIsHaltedByADragInsteadOfMoved) {
    Rig.GestureControls = GestureSupportType::SwipeOnly;
    PressAt(Middle);
    ReleaseAt(Middle + glm::vec2(-400, 0)); // a flick: long and within one frame
    // Without a glide under way, the halt checked below would prove nothing.
    ASSERT_GT(glm::length(Rig.Velocity()), 0);

    PressAt(Middle);
    MoveTo(Middle + glm::vec2(-40, 0));
    // Read after the finger has moved, so the comparison below shows that nothing drifts on from
    // the halt.
    const float halted = At().x;
    EXPECT_EQ(Rig.Velocity(), glm::vec2(0));
    Glide();
    EXPECT_FLOAT_EQ(At().x, halted);
    ReleaseAt(Middle + glm::vec2(-40, 0));
}

TEST_F(IslandCamera, APinchStopsAtItsLimitsAndTheNextStartsFromThere) {
    // Two fingers stand on either side of the middle, so the gap between them is twice the
    // argument: pinch(50, 400) spreads it from 100 to 800 units.
    const auto pinch = [this](float from, float to) {
        PressAt(Middle - glm::vec2(from, 0), 0);
        PressAt(Middle + glm::vec2(from, 0), 1);
        MoveTo(Middle - glm::vec2(to, 0), 0);
        MoveTo(Middle + glm::vec2(to, 0), 1);
        ReleaseAt(Middle - glm::vec2(to, 0), 0);
        ReleaseAt(Middle + glm::vec2(to, 0), 1);
    };
    pinch(50, 400); // spreading comes closer
    EXPECT_FLOAT_EQ(Rig.CameraHeight(), 2);
    EXPECT_FLOAT_EQ(Lens.OrthographicSize, 2);

    // Had the first pinch remembered a size beyond the limit, this small one would first have to
    // work that off and the height would remain at 2.
    pinch(400, 300);
    EXPECT_GT(Rig.CameraHeight(), 2);
    EXPECT_LT(Rig.CameraHeight(), 6) << "the next pinch starts from the clamped size";
}

TEST_F(IslandCamera, AWheelOrAPinchZoomsAboutThePointerAndKeepsToTheBounds) {
    const Camera& camera = *TheEngine.GetWorld().MainCamera();
    const auto wheel = [this](glm::vec2 at, float notches) {
        TheInput().Wheel(TheEngine.GetScreen().ToPixels() * at, notches);
        RunFrames();
        RunFrames();
    };
    // Deliberately off the middle: there, a zoom that ignored the pointer would keep the ground
    // point in place as well.
    const glm::vec2 pointer = Middle + glm::vec2(200, 300);
    const glm::vec3 pointed = camera.ScreenToGround(pointer).value();
    wheel(pointer, 1);
    ASSERT_LT(Rig.CameraHeight(), 6) << "the wheel up comes closer";
    EXPECT_LT(glm::distance(camera.ScreenToGround(pointer).value(), pointed), 1e-3f)
        << "the ground under the pointer stays under it";
    // One notch in and two out leave one notch outward, hence a height above the starting 6. The
    // ground point is still the one taken before the first notch, so drift from either zoom would
    // show.
    wheel(pointer, -2);
    ASSERT_GT(Rig.CameraHeight(), 6);
    EXPECT_LT(glm::distance(camera.ScreenToGround(pointer).value(), pointed), 1e-3f);

    Body.SetLocalPosition({3, 0, 3}); // at the corner of the limits
    // Zooming about a pointer up and to the right shifts the body that way, which from this corner
    // would lead out of the bounds.
    for (int turn = 0; turn < 5; ++turn) wheel(Middle + glm::vec2(500, 1000), 1);
    EXPECT_LE(At().x, 3);
    EXPECT_LE(At().z, 3) << "zooming towards the edge does not carry the camera past its bounds";
}

TEST_F(IslandCamera, AForcedPanHoldsTheFingersOffDropsALowPriorityPanAndReportsItsArrival) {
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(ForceCameraToPositionEvent{.X = 8, .Z = -7, .TransitionTime = 1});
    RunSeconds(0.3);
    EXPECT_FALSE(Rig.CanSteer());
    Drag(Middle, Middle + glm::vec2(300, 0), 5);
    EXPECT_EQ(Rig.Velocity(), glm::vec2(0));
    // Refused because the first pan is still running, and dropped rather than queued: the body
    // arrives at the first target and only one arrival is counted.
    broker.Publish(
        ForceCameraToPositionEvent{.X = -8, .Z = 0, .TransitionTime = 1, .CanInterruptOtherCameraEvents = false});

    RunSeconds(1);
    EXPECT_NEAR(At().x, 8, 1e-4) << "the bounds do not hold a forced pan";
    EXPECT_NEAR(At().z, -7, 1e-4);
    EXPECT_EQ(Arrivals, 1);
    EXPECT_TRUE(Rig.CanSteer());

    Drag(Middle, Middle + glm::vec2(-30, 0), 3);
    RunFrames();
    // The limit applies to the whole position and not just to the step, so even a short drag takes
    // x from 8 to 3.
    EXPECT_FLOAT_EQ(At().x, 3) << "the player's next pan brings it back inside";
}

TEST_F(IslandCamera, AZoomThatReplacesAnotherStillEndsTheFirstOnesWait) {
    int first = 0;
    int second = 0;
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(ZoomCameraEvent{18, 1, [&] { ++first; }});
    RunSeconds(0.5);
    broker.Publish(ZoomCameraEvent{3, 0.5f, [&] { ++second; }});
    // No frame has run since the publish, so the replaced zoom's callback is called during the
    // publish itself. It must not be called again when the second zoom ends.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(Rig.CanSteer());

    RunSeconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(Lens.OrthographicSize, 3);
    EXPECT_FLOAT_EQ(Rig.CameraHeight(), 3) << "the next pinch starts from the lens that the zoom left";
}

// The focus of a "Show me" comes closer than the reference lens; the wheel goes on from there, in its own direction.
TEST_F(IslandCamera, AfterAFocusOneNotchOfTheWheelInwardComesCloserAndAPanKeepsTheLens) {
    // A size of 3 lies between the near limit 2 and the starting 6. A wheel that counted from 6
    // instead of the present lens would move outward or jump on the first notch.
    MessageBroker::Default().Publish(ZoomCameraEvent{3, 0.5f, [] {}});
    RunSeconds(1);
    TheInput().Wheel(TheEngine.GetScreen().ToPixels() * Middle, 1);
    RunFrames();
    EXPECT_LT(Lens.OrthographicSize, 3);
    EXPECT_GE(Lens.OrthographicSize, 2);

    const float lens = Lens.OrthographicSize;
    MessageBroker::Default().Publish(ForceCameraToPositionEvent{.X = 1, .Z = 1, .TransitionTime = 0.2f});
    RunSeconds(0.5);
    TheInput().Wheel(TheEngine.GetScreen().ToPixels() * Middle, -1);
    RunFrames();
    EXPECT_GT(Lens.OrthographicSize, lens) << "a notch outward after a pan goes out from where the lens was";
    // One notch must not throw the camera back to its starting size.
    EXPECT_LT(Lens.OrthographicSize, 6);
}

TEST_F(IslandCamera, TakingTheCameraAwayFreezesTheGlideWhichResumesWithItsVelocity) {
    PressAt(Middle);
    ReleaseAt(Middle + glm::vec2(-150, 0));
    const glm::vec2 velocity = Rig.Velocity();
    // The velocity has the finger's direction, so it is negative while the camera's own x grows.
    ASSERT_LT(velocity.x, 0);
    MessageBroker::Default().Publish(PlayerCanControlCameraEvent{false});
    const float frozen = At().x;
    Glide();
    EXPECT_FLOAT_EQ(At().x, frozen);
    // The velocity does not decay while control is taken away, however long that lasts; the glide
    // continues from the same value.
    EXPECT_EQ(Rig.Velocity(), velocity);

    MessageBroker::Default().Publish(PlayerCanControlCameraEvent{true});
    RunFrames();
    EXPECT_GT(At().x, frozen);
}

TEST_F(IslandCamera, OnlyTheIslandAndTheSocialLayerTakeTwoFingers) {
    for (const auto& [target, multiTouch] :
         std::vector<std::pair<FocusTarget, bool>>{{FocusTarget::MergeLayer, false},
                                                   {FocusTarget::IdleLayer, true},
                                                   {FocusTarget::StoreLayer, false},
                                                   {FocusTarget::SocialLayer, true},
                                                   {FocusTarget::StorageLayer, false}}) {
        MessageBroker::Default().Publish(NavigationContextChange{target});
        EXPECT_EQ(TheInput().IsMultiTouch(), multiTouch) << int(target);
    }
    // The list above ends on the storage layer, so this drag happens outside the layer set in
    // InputActiveInFocus. Reordering the list could change what is tested here.
    Drag(Middle, Middle + glm::vec2(-200, 0), 10);
    EXPECT_EQ(Rig.Velocity(), glm::vec2(0)) << "fingers steer only in the camera's own layer";
}

TEST(CameraScreenspace, ProjectsThroughADescribedCamera) {
    const glm::quat turned = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    const glm::vec3 eye(2, 3, 4);
    // Five units straight ahead of the eye, so it projects to the middle of a 1080 by 1920 screen,
    // (540, 960), with the distance 5 as its depth.
    const glm::vec3 ahead = eye + turned * glm::vec3(0, 0, 5);
    EXPECT_NEAR(
        glm::distance(CameraScreenspaceUtil::WorldToGUIPos(eye, turned, 60, 1080, 1920, ahead), glm::vec3(540, 960, 5)),
        0, 1e-3);
    // Maps x and y from -1..1 to 0..1 and passes z through unchanged.
    EXPECT_EQ(CameraScreenspaceUtil::ClipSpaceToViewport({-1, -1, 7}), glm::vec3(0, 0, 7));
    // Half of 90 degrees is 45, whose tangent is 1: 5 up at a distance of 5 reaches the edge. The
    // top is y 1000, so y counts from the bottom.
    const glm::vec3 above =
        CameraScreenspaceUtil::WorldToScreenPos(eye, turned, 90, 1000, 1000, ahead + turned * glm::vec3(0, 5, 0));
    EXPECT_NEAR(above.y, 1000, 1e-3) << "at 90 degrees, a point as high as it is far lies on the top edge";
}

// A map with a flat box of 16 by 16 to open on, larger than the lens shows, a bar over the top 600 units of the screen
// and one over the bottom 240.
class WideIslandCamera : public IslandCamera {
protected:
    WideIslandCamera() {
        // Hung under a parent of its own, so that a test can switch the whole map off. The box is
        // inactive from the start and can't tell by its own state whether its map is showing.
        GameObject& frame = TheScene().Create("Frame", &TheScene().Create("Map"));
        Frame = &frame.AddComponent<BoxCollider>();
        Frame->Size = {16, 0, 16};
        frame.SetActive(false);
        Show(R"(<Box name="Top" anchor="top" size="fill 600"/><Box name="Foot" anchor="bottom" size="fill 240"/>)");
        // Leaves room for the larger lens that showing the whole box takes.
        Rig.CameraHeightMax = 20;
        Rig.WideFrame = *Frame;
        // The names tell where the frame lies, not the bar: it stays below the bar at the top and
        // above the one at the foot.
        Rig.FrameBelow = Named("Top");
        Rig.FrameAbove = Named("Foot");
        RunFrames();
    }

    void Resize(int width, int height) {
        TheEngine.GetScreen().Resize({width, height});
        // The frame lets the layout and the camera react to the new size before anything is
        // measured.
        RunFrames();
    }

    // How high on the screen the box's southern and northern edges stand, and how far apart its sides.
    glm::vec2 FrameHeights() {
        // The box is 16 deep and centred on the origin, so its edges are at z -8 and 8. The lens
        // is orthographic, so the result is used without dividing by w.
        const glm::mat4 projection = TheEngine.GetScreen().WorldProjection().value();
        return {(projection * glm::vec4(0, 0, -8, 1)).y, (projection * glm::vec4(0, 0, 8, 1)).y};
    }
    float FrameWidth() {
        const glm::mat4 projection = TheEngine.GetScreen().WorldProjection().value();
        return (projection * glm::vec4(8, 0, 0, 1)).x - (projection * glm::vec4(-8, 0, 0, 1)).x;
    }

    BoxCollider* Frame = nullptr;
};

TEST_F(WideIslandCamera, AWideWindowOpensOnTheWholeBoxBetweenTheBarsAndAPhoneOnTheScenesFraming) {
    const float sceneLens = Lens.OrthographicSize;
    EXPECT_EQ(At(), glm::vec3(0)) << "a phone's window is too narrow for the box";

    Resize(1920, 1080);
    // With 600 units taken at the top and 240 at the foot, the free strip's middle lies 180 below
    // the screen's: (240 - 600) / 2. Matching both edges therefore takes a shift of the body as
    // well as a larger lens.
    const float bottom = 240, top = Screen::ReferenceSize.y - 600;
    EXPECT_NEAR(FrameHeights().x, bottom, 1) << "the southern edge stands on the bar at the foot";
    EXPECT_NEAR(FrameHeights().y, top, 1) << "and the northern one under the bars at the top";
    EXPECT_LT(FrameWidth(), TheEngine.GetScreen().Size().x);
    EXPECT_GT(Lens.OrthographicSize, sceneLens);
    EXPECT_EQ(Rig.CameraHeight(), Lens.OrthographicSize) << "the first pinch starts from the lens it opens at";

    Resize(1080, 1920);
    // An exact comparison: the scene's own framing has to be kept and put back, not computed anew.
    EXPECT_EQ(Lens.OrthographicSize, sceneLens) << "back to a phone's shape, the scene's framing comes back whole";
    EXPECT_EQ(At(), glm::vec3(0));

    Frame->Object().Parent()->SetActive(false);
    Resize(1920, 1080);
    EXPECT_EQ(Lens.OrthographicSize, sceneLens) << "another map opens as the scene does";
}

TEST_F(WideIslandCamera, OnceTheCameraIsMovedAResizeLeavesItWhereItIs) {
    Resize(1920, 1080);
    Drag(Middle, Middle + glm::vec2(-300, 0), 30);
    // The drag is slow enough to leave no glide, so only the resizes could still change these
    // values.
    const glm::vec3 panned = At();
    const float lens = Lens.OrthographicSize;
    Resize(1280, 1024);
    // Going back to a phone's shape would restore the scene's framing in an untouched camera;
    // after the drag, the player's position and lens outrank it.
    Resize(1080, 1920);
    EXPECT_EQ(At(), panned);
    EXPECT_EQ(Lens.OrthographicSize, lens);
}

} // namespace
} // namespace vallowyn
