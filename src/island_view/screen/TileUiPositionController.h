#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/canvas/Canvas.h"
#include "engine/motion/Curve.h"

namespace vallowyn {

class CameraTouchInput;

// Keeps a label or badge of the screen over a point of the island: it stands where the island camera sees the point
// a little below its target, and fades with the camera's distance from the target along the designer's curve.
class TileUiPositionController final : public Component {
public:
    static void Describe(Fields<TileUiPositionController>& fields);

    // Places and fades the element for a perspective camera pose; the field of view is vertical, in degrees.
    void UpdatePosition(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView);

    Curve ScalerCurve = Curve::FromText("1");
    Handle<GameObject> Target;
    Handle<CanvasGroup> Group;
    bool SkipUpdateWhenNoChildren = false;
    float YOffset = 2;
    float ZOffset = 0;

private:
    void OnFirstRun() override;
    void OnEnabled() override;
    void OnLateUpdate(float deltaTime) override;

    glm::vec3 TargetPoint() const;
    bool SkipsUpdate();
    void Fade(glm::vec3 cameraPosition);
    void FollowIslandCamera();

    bool _knowsCamera = false;
    std::uint32_t _seenCameraVersion = 0;
    std::uint32_t _seenTargetVersion = 0;
};

} // namespace vallowyn
