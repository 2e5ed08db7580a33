#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vallowyn {

// Projects points of the world onto the screen through a perspective camera that is described, not present. In every
// result z is the distance in front of the camera.
namespace CameraScreenspaceUtil {

// From clip space (-1 to 1) to the viewport (0 to 1).
glm::vec3 ClipSpaceToViewport(glm::vec3 position);
glm::vec3 WorldToViewport(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView, float aspect,
                          glm::vec3 subjectPosition);
// In pixels from the bottom left.
glm::vec3 WorldToScreenPos(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView, float screenWidth,
                           float screenHeight, glm::vec3 subjectPosition);
// In pixels from the top left.
glm::vec3 WorldToGUIPos(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfView, float screenWidth,
                        float screenHeight, glm::vec3 subjectPosition);

} // namespace CameraScreenspaceUtil

} // namespace vallowyn
