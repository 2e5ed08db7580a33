#pragma once

#include <optional>

namespace vallowyn {

// How the island camera answers the fingers, in the order in which the developer tab lists them.
struct CameraTouchSettings {
    float DragSensitivity = 0;
    float SwipeSensitivity = 0;
    float DecayThreshold = 0;
    float ZoomGestureMagnification = 0;
    float CameraHeightMin = 0;
    float CameraHeightMax = 0;
};

// The island camera's touch settings, as the developer tab tunes them while the game runs. The island owns the camera.
class ICameraTuning {
public:
    virtual ~ICameraTuning() = default;

    // Nothing, and false, while no island camera is in the scene.
    virtual std::optional<CameraTouchSettings> Read() = 0;
    virtual bool Write(const CameraTouchSettings& settings) = 0;
};

} // namespace vallowyn
