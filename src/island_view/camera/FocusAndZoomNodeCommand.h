#pragma once

#include <string>

#include "base/async/Subscription.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Points the island camera at a node: switches the navigation to a layer, pans to the node's camera anchor, zooms to a
// lens size and then hands the camera back to the player, or keeps it. The zoom's end, not the pan's, ends it; a zoom
// that the camera never reports, as when the island's camera is not listening, ends it a little after it would have.
class FocusAndZoomNodeCommand final : public CommandBase {
public:
    static constexpr double ZoomDelaySeconds = 0.25;
    static constexpr double SettleSeconds = 0.5;
    static constexpr float PanSeconds = 1;
    static constexpr double ZoomReportGraceSeconds = 2.0;

    FocusAndZoomNodeCommand(std::string nodeId, FocusTarget focusTarget, float cameraLensSize, float cameraZoomDuration,
                            bool canMoveCameraAfterZoom);

private:
    void OnExecute() override;
    void Zoom();
    void Complete();

    std::string _nodeId;
    FocusTarget _focusTarget;
    bool _canMoveCamera;
    float _cameraTargetLensSize;
    float _cameraZoomDuration;
    bool _isZoomOver = false;
    Subscription _timer;
};

} // namespace vallowyn
