#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Scene.h"

namespace vallowyn {
namespace {

constexpr glm::quat Unturned{1, 0, 0, 0};

} // namespace

glm::quat RotationFromEuler(glm::vec3 degrees) {
    const glm::vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, glm::vec3(0, 1, 0)) * glm::angleAxis(angles.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(angles.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromRotation(glm::quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const float x = std::asin(std::clamp(-axes[2].y, -1.0f, 1.0f));

    // Looking straight up or down, y and z turn about the same axis, and y takes all of it.
    if (std::abs(axes[2].y) > 0.99999f) return glm::degrees(glm::vec3(x, std::atan2(-axes[0].z, axes[0].x), 0));
    return glm::degrees(glm::vec3(x, std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)));
}

glm::vec3 GameObject::LocalPosition() const {
    if (_rect) _rect->Settle();
    return _localPosition;
}

void GameObject::SetLocalPosition(glm::vec3 position) {
    if (_rect) _rect->FollowMoveTo(position);
    PlaceAt(position);
}

void GameObject::PlaceAt(glm::vec3 localPosition) {
    if (localPosition == _localPosition) return;
    _localPosition = localPosition;
    NoteMoved();
}

void GameObject::SetLocalRotation(glm::quat rotation) {
    if (rotation == _localRotation) return;
    _localRotation = rotation;
    _localEulerAngles = EulerFromRotation(rotation);
    NoteMoved();
}

// The angles are kept as given: many sets of angles make the same rotation, and a tween must read back its own.
void GameObject::SetLocalEulerAngles(glm::vec3 degrees) {
    if (degrees == _localEulerAngles) return;
    _localRotation = RotationFromEuler(degrees);
    _localEulerAngles = degrees;
    NoteMoved();
}

void GameObject::SetLocalScale(glm::vec3 scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    NoteMoved();
}

glm::vec3 GameObject::Position() const {
    return LocalToWorld()[3];
}

void GameObject::SetPosition(glm::vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat GameObject::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void GameObject::SetRotation(glm::quat rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 GameObject::EulerAngles() const {
    return EulerFromRotation(Rotation());
}

void GameObject::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(RotationFromEuler(degrees));
}

glm::vec3 GameObject::WorldScale() const {
    return _parent ? _parent->WorldScale() * _localScale : _localScale;
}

glm::vec3 GameObject::TransformPoint(glm::vec3 localPoint) const {
    return LocalToWorld() * glm::vec4(localPoint, 1);
}

// An axis that is scaled to nothing has no inverse, and flat elements are often animated to a depth scale of zero.
// Such an axis gives 0, and the other two stay right.
glm::vec3 GameObject::InverseTransformPoint(glm::vec3 worldPoint) const {
    const glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    const glm::vec3 unturned = glm::inverse(_localRotation) * (inParent - LocalPosition());
    return glm::mix(unturned / _localScale, glm::vec3(0), glm::equal(_localScale, glm::vec3(0)));
}

const glm::mat4& GameObject::LocalToWorld() const {
    _scene.SettleLayout();
    return SettledLocalToWorld();
}

const glm::mat4& GameObject::SettledLocalToWorld() const {
    if (!_isWorldStale) return _localToWorld;
    _isWorldStale = false;
    _localToWorld = _parent ? _parent->SettledLocalToWorld() : glm::mat4(1);
    _localToWorld[3] = _localToWorld * glm::vec4(_localPosition, 1);
    if (_localRotation != Unturned) _localToWorld *= glm::mat4_cast(_localRotation);
    for (int axis = 0; axis < 3; ++axis) _localToWorld[axis] *= _localScale[axis];
    return _localToWorld;
}

void GameObject::NoteMoved() {
    ForgetWorldTransforms();
    if (_isActiveInHierarchy) _scene.NoteVisibleChange();
}

// Below a stale object everything is stale already, so moving an object twice in a frame costs one walk.
void GameObject::ForgetWorldTransforms() {
    if (_isWorldStale) return;
    _isWorldStale = true;
    ++_transformVersion;
    for (GameObject* child : _children) child->ForgetWorldTransforms();
}

} // namespace vallowyn
