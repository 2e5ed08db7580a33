/*
 * Eases the real camera toward the pose of the leading virtual camera and turns the result into
 * the matrix that maps the world to the screen. Enabled components enter lists in World, where the
 * last camera is the main one and, among virtual cameras of equal priority, the earliest wins.
 * World::MoveCamera finds the leader, calls Follow and then hands Projection to the screen. Follow
 * keeps the blend's start and elapsed time between calls, and ForcePosition drops that start to
 * end a blend early.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "base/reflect/Fields.h"
#include "engine/Engine.h"
#include "engine/render/Painter.h"

namespace vallowyn {
namespace {

// A tilted camera that is zoomed far out has ground behind it at the foot of the screen. Rays start behind that.
constexpr float DepthBehindCamera = 200;

constexpr float SmallestSize = 0.001f;

CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
    return {glm::mix(from.Position, to.Position, t), glm::slerp(from.Rotation, to.Rotation, t),
            glm::mix(from.OrthographicSize, to.OrthographicSize, t)};
}

} // namespace

void VirtualCamera::Describe(Fields<VirtualCamera>& fields) {
    fields.Field("orthographicSize", &VirtualCamera::OrthographicSize).Field("priority", &VirtualCamera::Priority);
}

void VirtualCamera::ForcePosition(glm::vec3 position, glm::quat rotation) {
    Object().SetPosition(position);
    Object().SetRotation(rotation);
    Camera* camera = GetEngine().GetWorld().MainCamera();
    // Without a start pose, the next Follow takes this pose unblended. A blend toward another
    // virtual camera goes on.
    if (camera && camera->_leader == this) camera->_blendStart.reset();
}

void VirtualCamera::OnEnabled() {
    GetEngine().GetWorld()._virtualCameras.push_back(this);
}

void VirtualCamera::OnDisabled() {
    std::erase(GetEngine().GetWorld()._virtualCameras, this);
}

VirtualCamera* StateDrivenCamera::Live() {
    for (const GameObject* child : Object().Children()) {
        auto* candidate = child->GetComponent<VirtualCamera>();
        // The first active child decides alone. If it is a StateDrivenCamera with nothing active,
        // the answer is null and later siblings are not tried.
        if (candidate && candidate->IsActiveAndEnabled()) return candidate->Live();
    }
    return nullptr;
}

void Camera::Describe(Fields<Camera>& fields) {
    fields.Field("orthographicSize", &Camera::OrthographicSize)
        .Field("blendSeconds", &Camera::BlendSeconds)
        .Setter("background", &Camera::SetBackground);
}

void Camera::SetBackground(Color color) {
    _background = color;
    GetScene().NoteVisibleChange();
}

glm::vec3 Camera::WorldToScreen(glm::vec3 point) const {
    return glm::vec3(Projection() * glm::vec4(point, 1)) - glm::vec3(0, 0, DepthBehindCamera);
}

std::optional<glm::vec3> Camera::ScreenToGround(glm::vec2 position) const {
    const glm::mat4 toWorld = glm::inverse(Projection());
    const glm::vec3 origin = toWorld * glm::vec4(position, DepthBehindCamera, 1);
    const glm::vec3 forward = toWorld[2];
    if (std::abs(forward.y) < 1e-4f) return std::nullopt;
    // From height 10 with forward.y at -0.5, this goes 20 units along the view and ends at height
    // 0.
    return origin - forward * (origin.y / forward.y);
}

void Camera::OnEnabled() {
    _leader = nullptr;
    _blendStart.reset();
    GetEngine().GetWorld()._cameras.push_back(this);
    GetEngine().GetCompositor().Add(*this);
}

void Camera::OnDisabled() {
    std::erase(GetEngine().GetWorld()._cameras, this);
    GetEngine().GetCompositor().Remove(*this);
}

std::optional<DrawOrder> Camera::Order() const {
    if (GetEngine().GetWorld().MainCamera() != this) return std::nullopt;
    return DrawOrder{.Object = &Object(), .Order = std::numeric_limits<int>::min()};
}

void Camera::Draw(DrawList& list, Atlas& atlas) {
    const Rect screen{{0, 0}, GetEngine().GetScreen().PixelSize()};
    Painter(list, atlas).DrawBox(screen, {.Fill = _background * GetEngine().GetWorld().Tint()});
}

void Camera::Follow(VirtualCamera* leader, float deltaTime) {
    // The first leader is cut to; only a change of leader blends.
    if (_leader && _leader != leader) {
        // Starting from the pose now shown lets a blend be interrupted without a jump. If the
        // leader is lost, this start waits for the next one.
        _blendStart = {Object().Position(), Object().Rotation(), OrthographicSize};
        _blendElapsed = 0;
    }
    _leader = leader;
    if (!leader) return;

    _blendElapsed += deltaTime;
    // Done before the blend, so that a BlendSeconds of 0 never reaches smoothstep, which would
    // divide by it.
    if (_blendElapsed >= BlendSeconds) _blendStart.reset();
    CameraPose pose{leader->Object().Position(), leader->Object().Rotation(), leader->OrthographicSize};
    if (_blendStart) pose = Blend(*_blendStart, pose, glm::smoothstep(0.f, BlendSeconds, _blendElapsed));

    OrthographicSize = pose.OrthographicSize;
    // On a shared object, writing a blended pose back would move the leader itself.
    if (&leader->Object() == &Object()) return;
    Object().SetPosition(pose.Position);
    Object().SetRotation(pose.Rotation);
}

glm::mat4 Camera::Projection() const {
    const glm::vec2 middle = GetEngine().GetScreen().Size() / 2.f;
    // Screen units per world unit: a screen 1080 high and a size of 5 give 540 / 5 = 108.
    const float zoom = middle.y / std::max(OrthographicSize, SmallestSize);
    const glm::mat4 lens =
        glm::scale(glm::translate(glm::mat4(1), glm::vec3(middle, DepthBehindCamera)), glm::vec3(zoom, zoom, 1));
    return glm::translate(lens * glm::mat4_cast(glm::inverse(Object().Rotation())), -Object().Position());
}

} // namespace vallowyn
