/*
 * Runs a chain of timed steps that talks to the camera and the navigation through broker messages
 * alone. Control is taken from the player first, then the pan starts, and the zoom follows after a
 * short delay. The camera's report and a fallback timer both lead to Complete, which acts on the
 * first and settles before the command succeeds. One _timer holds whichever wait is current.
 */
#include "island_view/camera/FocusAndZoomNodeCommand.h"

#include <utility>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/island/NodeModel.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {
namespace {

constexpr Logger FocusAndZoomNodeCommandLog("FocusAndZoomNodeCommand");

// Where the node's scene object asks the camera to look, if it stands in the scene.
GameObject* AnchorOf(const std::string& nodeId) {
    // A missing service, an unknown node and an unset anchor all come out as null, so the caller
    // needs a single check.
    auto* nodes = Resolve<INodeService>();
    const auto node = nodes ? nodes->GetNode(nodeId) : nullptr;
    return node ? node->CameraAnchor.Get() : nullptr;
}

} // namespace

FocusAndZoomNodeCommand::FocusAndZoomNodeCommand(std::string nodeId, FocusTarget focusTarget, float cameraLensSize,
                                                 float cameraZoomDuration, bool canMoveCameraAfterZoom)
    : _nodeId(std::move(nodeId)), _focusTarget(focusTarget), _canMoveCamera(canMoveCameraAfterZoom),
      _cameraTargetLensSize(cameraLensSize), _cameraZoomDuration(cameraZoomDuration) {}

void FocusAndZoomNodeCommand::OnExecute() {
    FocusAndZoomNodeCommandLog.Debug("Starting FocusAndZoomNodeCommand.Execute...");
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(PlayerCanControlCameraEvent{false});
    broker.Publish(ForceNavigationChangeEvent{_focusTarget});

    GameObject* anchor = AnchorOf(_nodeId);
    if (!anchor) {
        FocusAndZoomNodeCommandLog.Error("No zoom target");
        // The player's control is already taken here, so even this exit goes through Complete,
        // which publishes the final control state and ends the command as succeeded.
        return Complete();
    }
    const glm::vec3 at = anchor->Position();
    // Only x and z are sent. The pan lasts 1 s and the zoom starts after 0.25 s, so the two
    // overlap.
    broker.Publish(ForceCameraToPositionEvent{at.x, at.z, PanSeconds});
    _timer = After(*this, ZoomDelaySeconds, [this] { Zoom(); });
}

// The camera's report ends the zoom, or else the timer: a chain, and the UI queue's turn behind it, never waits on a
// camera that did not hear the zoom.
void FocusAndZoomNodeCommand::Zoom() {
    MessageBroker::Default().Publish(
        ZoomCameraEvent{_cameraTargetLensSize, _cameraZoomDuration, Guard([this] { Complete(); })});
    // The report may arrive while Publish is still running. Complete has then put the settle wait
    // in _timer, and arming the fallback would overwrite it.
    if (_isZoomOver) return;
    // A zoom of 1 s gets 3 s in all before the chain goes on without a report.
    _timer = After(*this, _cameraZoomDuration + ZoomReportGraceSeconds, [this] {
        FocusAndZoomNodeCommandLog.Debug("The camera did not report its zoom to {}; going on.", _cameraTargetLensSize);
        Complete();
    });
}

void FocusAndZoomNodeCommand::Complete() {
    // The exchange lets only the first caller through, so a report that comes after the fallback
    // cannot start a second settle wait.
    if (std::exchange(_isZoomOver, true)) return;
    _timer.Cancel();
    _timer = After(*this, SettleSeconds, [this] {
        MessageBroker::Default().Publish(PlayerCanControlCameraEvent{_canMoveCamera});
        FocusAndZoomNodeCommandLog.Debug("Ending FocusAndZoomNodeCommand.");
        Succeed();
    });
}

} // namespace vallowyn
