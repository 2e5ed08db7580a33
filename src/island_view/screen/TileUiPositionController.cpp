/*
 * Projects a point near a target in the world onto the screen, moves the UI element there and sets
 * its opacity. There are two ways in: UpdatePosition takes a camera pose from the caller, while
 * FollowIslandCamera uses the world's main camera. The second starts with a navigation message and
 * is then repeated from OnLateUpdate, but only when the transform version of the camera or the
 * target has changed.
 */
#include "island_view/screen/TileUiPositionController.h"

#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/World.h"
#include "island_view/camera/CameraScreenspaceUtil.h"

namespace vallowyn {
namespace {

constexpr Logger TileUiPositionControllerLog("TileUiPositionController");

} // namespace

void TileUiPositionController::Describe(Fields<TileUiPositionController>& fields) {
    fields.Field("scalerCurve", &TileUiPositionController::ScalerCurve)
        .Field("target", &TileUiPositionController::Target)
        .Field("canvasGroup", &TileUiPositionController::Group)
        .Field("skipUpdateWhenNoChildren", &TileUiPositionController::SkipUpdateWhenNoChildren)
        .Field("yOffset", &TileUiPositionController::YOffset)
        .Field("zOffset", &TileUiPositionController::ZOffset);
}

// The first navigation to the island, or to the social layer, is what makes the island camera known.
void TileUiPositionController::OnFirstRun() {
    MessageBroker::Default().Subscribe<NavigationContextChange>(*this, [this](const NavigationContextChange& change) {
        // FollowIslandCamera sets the flag only when it finds both a camera and a target, so until
        // then each matching navigation tries again.
        if (_knowsCamera) return;
        if (change.Target != FocusTarget::IdleLayer && change.Target != FocusTarget::SocialLayer) return;
        FollowIslandCamera();
    });
    if (!Group) Group = Object().GetComponent<CanvasGroup>();
    if (!Group) {
        TileUiPositionControllerLog.Info((Object().Parent() ? Object().Parent()->Path() : std::string()) + "/" +
                                         Object().Name());
    } else {
        Group->SetAlpha(1);
    }
}

void TileUiPositionController::OnEnabled() {
    // Places the element at once on being enabled, without waiting for a version to change.
    if (_knowsCamera) FollowIslandCamera();
}

glm::vec3 TileUiPositionController::TargetPoint() const {
    // YOffset is subtracted and ZOffset added: with the defaults of 2 and 0, a target at height 5
    // gives a point at height 3.
    return Target->Position() + glm::vec3(0, -YOffset, ZOffset);
}

// More than a test: when it answers true it has also made the element transparent.
bool TileUiPositionController::SkipsUpdate() {
    if (!SkipUpdateWhenNoChildren || !Object().Children().empty()) return false;
    if (Group) Group->SetAlpha(0);
    return true;
}

void TileUiPositionController::UpdatePosition(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView) {
    if (SkipsUpdate() || !Target) return;
    const glm::vec2 screen = Screen::ReferenceSize;
    const glm::vec3 at = CameraScreenspaceUtil::WorldToScreenPos(cameraPosition, cameraRotation, fieldOfView, screen.x,
                                                                 screen.y, TargetPoint());
    Object().SetPosition({at.x, at.y, 0});
    Fade(cameraPosition);
}

// The distance counts in the plane of x and y only.
void TileUiPositionController::Fade(glm::vec3 cameraPosition) {
    if (!Group || !Target) return;
    const glm::vec3 target = Target->Position();
    // A camera at (3, 4, -10) and a target at the origin are 5 apart here, and the curve turns
    // that 5 into the opacity.
    Group->SetAlpha(ScalerCurve.Evaluate(glm::length(glm::vec2(cameraPosition - target))));
}

// The island's camera looks without perspective, so its own projection places the element while it moves.
void TileUiPositionController::FollowIslandCamera() {
    Camera* camera = GetEngine().GetWorld().MainCamera();
    if (!camera || !Target) return;
    _knowsCamera = true;
    // Both versions are noted before the skip below, so a childless element is not worked on again
    // until the camera or target moves.
    _seenCameraVersion = camera->Object().TransformVersion();
    _seenTargetVersion = Target->TransformVersion();
    if (SkipsUpdate()) return;
    const glm::vec3 at = camera->WorldToScreen(TargetPoint());
    Object().SetPosition({at.x, at.y, 0});
    Fade(camera->Object().Position());
}

void TileUiPositionController::OnLateUpdate(float) {
    if (!_knowsCamera || !Target) return;
    Camera* camera = GetEngine().GetWorld().MainCamera();
    if (!camera) return;
    if (camera->Object().TransformVersion() == _seenCameraVersion && Target->TransformVersion() == _seenTargetVersion)
        return;
    FollowIslandCamera();
}

} // namespace vallowyn
