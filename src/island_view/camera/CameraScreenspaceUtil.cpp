/*
 * Projects a world point in steps that build on each other: the GUI position comes from the screen
 * position, which comes from the viewport position.
 */
#include "island_view/camera/CameraScreenspaceUtil.h"

#include <cmath>

namespace vallowyn::CameraScreenspaceUtil {

glm::vec3 ClipSpaceToViewport(glm::vec3 position) {
    return {position.x * 0.5f + 0.5f, position.y * 0.5f + 0.5f, position.z};
}

glm::vec3 WorldToViewport(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView, float aspect,
                          glm::vec3 subjectPosition) {
    // Undoing the camera's rotation gives the point in camera space, where z runs forward and is
    // negative behind the camera.
    const glm::vec3 local = glm::inverse(cameraRotation) * (subjectPosition - cameraPosition);
    // The field of view is vertical and in degrees. At 90 degrees, a point 10 ahead and 5 up lands
    // at viewport height 0.75. The division needs a z other than zero.
    const float focal = 1 / std::tan(glm::radians(fieldOfView) * 0.5f) / local.z;
    return {local.x * (focal / aspect) * 0.5f + 0.5f, local.y * focal * 0.5f + 0.5f, local.z};
}

glm::vec3 WorldToScreenPos(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView, float screenWidth,
                           float screenHeight, glm::vec3 subjectPosition) {
    const glm::vec3 viewport =
        WorldToViewport(cameraPosition, cameraRotation, fieldOfView, screenWidth / screenHeight, subjectPosition);
    return {viewport.x * screenWidth, viewport.y * screenHeight, viewport.z};
}

glm::vec3 WorldToGUIPos(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView, float screenWidth,
                        float screenHeight, glm::vec3 subjectPosition) {
    const glm::vec3 screen =
        WorldToScreenPos(cameraPosition, cameraRotation, fieldOfView, screenWidth, screenHeight, subjectPosition);
    // Only y flips: on a screen 1080 high, 200 from the bottom is 880 from the top.
    return {screen.x, screenHeight - screen.y, screen.z};
}

} // namespace vallowyn::CameraScreenspaceUtil
