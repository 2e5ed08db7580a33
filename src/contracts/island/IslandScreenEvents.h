#pragma once

#include <functional>
#include <string>

namespace vallowyn {

// The island screen drops its selection.
struct UnselectAllEvent {};

// A node of the island is to be selected: the player tapped it, or another screen leads to it.
struct NodeSelected {
    std::string Id;
};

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

// Moves the island camera to a point of the ground, over some seconds. One that may not interrupt is dropped while
// another move is under way.
struct ForceCameraToPositionEvent {
    float X = 0;
    float Z = 0;
    float TransitionTime = 0;
    bool CanInterruptOtherCameraEvents = true;
};

// Changes how much of the island the camera takes in: half the height of the view, in world units.
struct ZoomCameraEvent {
    float CameraLensSize = 0;
    float ZoomDuration = 0;
    std::function<void()> OnCompleteCallback = {}; // runs once, when the zoom ends or another replaces it
};

// Gives the island camera to the player's fingers, or takes it away.
struct PlayerCanControlCameraEvent {
    bool PlayerCanControlCamera = true;
};

// A modal panel over the island has opened, or closed again.
struct IdleLayerModalVisibilityChanged {
    bool OpenedModel = false;
};

} // namespace vallowyn
