/*
 * Reads and writes the touch settings straight on the scene's live CameraTouchInput, keeping no
 * copy of the values here. Both directions go through one lookup, which remembers the component by
 * handle. When the scene has no such camera, reading gives no value and writing reports false.
 */
#include "app/startup/IslandCameraTuning.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace vallowyn {

CameraTouchInput* IslandCameraTuning::Find() {
    // A failed search isn't remembered: while the handle is empty, each call searches the scene
    // again, so a camera that appears later is still found.
    if (!_cameraTouchInput) _cameraTouchInput = Engine::Current().GetScene().FindComponent<CameraTouchInput>();
    return _cameraTouchInput.Get();
}

std::optional<CameraTouchSettings> IslandCameraTuning::Read() {
    const CameraTouchInput* camera = Find();
    if (!camera) return std::nullopt;
    return CameraTouchSettings{.DragSensitivity = camera->DragSensitivity,
                               .SwipeSensitivity = camera->SwipeSensitivity,
                               .DecayThreshold = camera->DecayThreshold,
                               .ZoomGestureMagnification = camera->ZoomGestureMagnification,
                               .CameraHeightMin = camera->CameraHeightMin,
                               .CameraHeightMax = camera->CameraHeightMax};
}

bool IslandCameraTuning::Write(const CameraTouchSettings& settings) {
    CameraTouchInput* camera = Find();
    // False means that no setting was changed.
    if (!camera) return false;
    camera->DragSensitivity = settings.DragSensitivity;
    camera->SwipeSensitivity = settings.SwipeSensitivity;
    camera->DecayThreshold = settings.DecayThreshold;
    camera->ZoomGestureMagnification = settings.ZoomGestureMagnification;
    camera->CameraHeightMin = settings.CameraHeightMin;
    camera->CameraHeightMax = settings.CameraHeightMax;
    return true;
}

} // namespace vallowyn
