#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/Screen.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

// A solid in the world that pointers and casts can hit, for as long as it is active and enabled.
class Collider : public Component {
public:
    // In the object's own space.
    glm::vec3 Center{0};

    // How far along the ray a sphere of that radius first touches the solid: 0 when it starts there.
    virtual std::optional<float> Sweep(const Ray& ray, float radius) const = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    glm::vec3 Size{1};

    std::optional<float> Sweep(const Ray& ray, float radius) const override;
};

// It stays round: the largest scale counts for every axis.
class SphereCollider final : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

    float Radius = 0.5f;

    std::optional<float> Sweep(const Ray& ray, float radius) const override;
};

// Stands along its object's y axis. The height includes both caps.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

    float Radius = 0.5f;
    float Height = 2;

    std::optional<float> Sweep(const Ray& ray, float radius) const override;
};

struct ColliderHit {
    Handle<Collider> Target;
    float Distance = 0;
};

// The colliders that can be hit just now.
class Colliders {
public:
    // Everything that the ray meets, or a sphere moved along it, the nearest first.
    std::vector<ColliderHit> RayCast(const Ray& ray) const { return SphereCast(ray, 0); }
    std::vector<ColliderHit> SphereCast(const Ray& ray, float radius) const;

private:
    friend class Collider;

    std::vector<Collider*> _enabled;
};

} // namespace vallowyn
