#pragma once

#include <optional>

#include "engine/canvas/Compositor.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

template <class T>
class Fields;

// Where a camera stands, where it looks and how much it takes in.
struct CameraPose {
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    float OrthographicSize = 5;
};

// A place from which the world could be seen. The camera follows the enabled one with the highest priority; of equals,
// the one that was enabled first.
class VirtualCamera : public Component {
public:
    static void Describe(Fields<VirtualCamera>& fields);

    // Half the height of the view, in world units.
    float OrthographicSize = 5;
    int Priority = 10;

    // Moves there at once, even while the camera is blending toward this one.
    void ForcePosition(glm::vec3 position, glm::quat rotation);

    // The virtual camera whose pose this one offers, if any.
    virtual VirtualCamera* Live() { return this; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Offers the pose of its first active child, so an animator's states choose the view by activating children. The
// children's own priorities do not count.
class StateDrivenCamera final : public VirtualCamera {
public:
    VirtualCamera* Live() override;
};

// Shows the world without perspective, looking along its object's z axis. Of several, the last enabled is used.
class Camera final : public Component, private Drawable {
public:
    static void Describe(Fields<Camera>& fields);

    // Half the height of the view, in world units. A virtual camera sets this, and the object's place.
    float OrthographicSize = 5;
    // How long the move from one virtual camera to another takes.
    float BlendSeconds = 1;

    void SetBackground(Color color);

    // A screen position and, in z, the distance in front of the camera. It works while the camera is disabled, too.
    glm::vec3 WorldToScreen(glm::vec3 point) const;
    // The point at height 0 that is seen at a screen position; nothing for a camera that looks level.
    std::optional<glm::vec3> ScreenToGround(glm::vec2 position) const;

private:
    friend class VirtualCamera;
    friend class World;

    void OnEnabled() override;
    void OnDisabled() override;
    std::optional<DrawOrder> Order() const override;
    void Draw(DrawList& list, Atlas& atlas) override;

    void Follow(VirtualCamera* leader, float deltaTime);
    glm::mat4 Projection() const;

    Color _background = Color::Clear();
    Handle<VirtualCamera> _leader;
    std::optional<CameraPose> _blendStart;
    float _blendElapsed = 0;
};

} // namespace vallowyn
