#pragma once

#include <functional>
#include <string>

namespace vallowyn {

// The island screen drops its selection.
struct UnselectAllEvent {};

// Lets the island's tiles be tapped, or stops that.
struct SetTilesInteractabilityEvent {
    bool InteractabilityState = false;
};

// The island screen has set itself up; the story starts on it.
struct IdleLayerLoaded {};

// The reveal of a newly opened zone is to play.
struct RevealZone {
    std::string ZoneId;
};

// The reveal of a zone has played to its end.
struct ZoneUnveiled {
    std::string ZoneId;
};

// Moves the island camera to a point of the ground, over some seconds.
struct ForceCameraToPositionEvent {
    float X = 0;
    float Z = 0;
    float TransitionTime = 0;
};

// Zooms the island camera to an orthographic lens size. The callback runs once the zoom has arrived.
struct ZoomCameraEvent {
    float CameraLensSize = 0;
    float ZoomDuration = 0;
    std::function<void()> OnCompleteCallback = {};
};

} // namespace vallowyn
