/*
 * Finds how far a ray, or a sphere moved along it, goes before it meets a box, a ball or a
 * capsule. The sphere's radius is added to the solid, so that only a ray has to be tested. Each
 * Sweep brings the ray into the collider's axes and asks the Meet functions, which give nothing
 * for a miss and 0 for a start inside. SphereCast does this for the enabled colliders and sorts
 * the hits.
 */
#include "engine/input/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/collections/Sorting.h"
#include "base/reflect/Fields.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

using Distance = std::optional<float>;

Distance Nearer(Distance first, Distance second) {
    return first && (!second || *first <= *second) ? first : second;
}

// The direction may be shorter than 1, as it is when a ray is flattened onto a plane.
Distance MeetBall(glm::vec3 origin, glm::vec3 direction, float radius) {
    if (glm::length(origin) <= radius) return 0.0f;
    const float speed = glm::dot(direction, direction);
    // A ray along a capsule's axis flattens to almost nothing. From outside the radius it comes no
    // nearer, and the division below would blow up.
    if (speed < 1e-12f) return std::nullopt;
    const float closest = -glm::dot(origin, direction) / speed;
    const glm::vec3 miss = origin + direction * closest;
    const float depth = radius * radius - glm::dot(miss, miss);
    if (closest < 0 || depth < 0) return std::nullopt;
    // Goes back from the closest point by half the chord, in the ray's own measure. From (-5, 0,
    // 0) along (0.5, 0, 0) with radius 2, closest is 10 and the half chord 4, which gives 6, and
    // that is x = -2.
    return closest - std::sqrt(depth / speed);
}

// The capsule's core reaches `halfLength` from `center` both ways along one axis.
Distance MeetCapsule(const Ray& ray, glm::vec3 center, int axis, float halfLength, float radius) {
    const glm::vec3 origin = ray.Origin - center;
    glm::vec3 along(0);
    along[axis] = 1;
    const glm::vec3 across = glm::vec3(1) - along;

    Distance side = MeetBall(origin * across, ray.Direction * across, radius);
    // Flattening makes the side an endless tube. A meeting beyond the core doesn't count, and the
    // balls at both ends decide there.
    if (side && std::abs(origin[axis] + ray.Direction[axis] * *side) > halfLength) side.reset();
    return Nearer(side, Nearer(MeetBall(origin - along * halfLength, ray.Direction, radius),
                               MeetBall(origin + along * halfLength, ray.Direction, radius)));
}

Distance MeetBox(const Ray& ray, glm::vec3 halfSize) {
    // Beginning at 0 makes a start inside give 0 and rules out a box behind the ray. From z = -5
    // along z, a half size of 1 gives enter 4 and leave 6.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(ray.Direction[axis]) < 1e-8f) {
            if (std::abs(ray.Origin[axis]) > halfSize[axis]) return std::nullopt;
            continue;
        }
        const float low = (-halfSize[axis] - ray.Origin[axis]) / ray.Direction[axis];
        const float high = (halfSize[axis] - ray.Origin[axis]) / ray.Direction[axis];
        enter = std::max(enter, std::min(low, high));
        leave = std::min(leave, std::max(low, high));
    }
    return enter <= leave ? Distance(enter) : std::nullopt;
}

// The ray as seen from the collider's centre and along its axes, still in the world's units.
Ray SeenFrom(const Collider& collider, const Ray& ray) {
    // Only the turn and the place are undone. The scale is left to each Sweep, which applies it to
    // its own sizes, so distances stay comparable between colliders.
    const glm::quat unturn = glm::inverse(collider.Object().Rotation());
    return {unturn * (ray.Origin - collider.Object().TransformPoint(collider.Center)), unturn * ray.Direction};
}

} // namespace

void Collider::OnEnabled() {
    // The list holds plain pointers, so OnDisabled has to take this one out again.
    GetEngine().GetColliders()._enabled.push_back(this);
}

void Collider::OnDisabled() {
    std::erase(GetEngine().GetColliders()._enabled, this);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Field("center", &BoxCollider::Center).Field("size", &BoxCollider::Size);
}

// A box grown by a sphere is three boxes, each grown along one axis, and a capsule around each of its edges.
std::optional<float> BoxCollider::Sweep(const Ray& ray, float radius) const {
    const Ray local = SeenFrom(*this, ray);
    const glm::vec3 halfSize = glm::abs(Size * Object().WorldScale()) / 2.0f;
    if (radius <= 0) return MeetBox(local, halfSize);

    Distance nearest;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 grown = halfSize;
        grown[axis] += radius;
        nearest = Nearer(nearest, MeetBox(local, grown));
        for (const glm::vec2 sides : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
            glm::vec3 edge(0);
            edge[(axis + 1) % 3] = sides.x;
            edge[(axis + 2) % 3] = sides.y;
            // The edge is 0 along its axis, so this is its middle: half sizes (1, 2, 3), axis 0
            // and sides (1, -1) give the centre (0, 2, -3) and a core that reaches 1 both ways.
            nearest = Nearer(nearest, MeetCapsule(local, edge * halfSize, axis, halfSize[axis], radius));
        }
    }
    return nearest;
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Field("center", &SphereCollider::Center).Field("radius", &SphereCollider::Radius);
}

std::optional<float> SphereCollider::Sweep(const Ray& ray, float radius) const {
    const Ray local = SeenFrom(*this, ray);
    const glm::vec3 scale = glm::abs(Object().WorldScale());
    return MeetBall(local.Origin, local.Direction, Radius * std::max({scale.x, scale.y, scale.z}) + radius);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Field("center", &CapsuleCollider::Center)
        .Field("radius", &CapsuleCollider::Radius)
        .Field("height", &CapsuleCollider::Height);
}

std::optional<float> CapsuleCollider::Sweep(const Ray& ray, float radius) const {
    const glm::vec3 scale = glm::abs(Object().WorldScale());
    const float ownRadius = Radius * std::max(scale.x, scale.z);
    // Height 2, radius 0.5 and a scale of (1, 2, 1) leave 2 - 0.5 = 1.5. A capsule wider than it
    // is tall gets 0 and acts as a ball.
    const float halfLength = std::max(Height * scale.y / 2 - ownRadius, 0.0f);
    return MeetCapsule(SeenFrom(*this, ray), glm::vec3(0), 1, halfLength, ownRadius + radius);
}

std::vector<ColliderHit> Colliders::SphereCast(const Ray& ray, float radius) const {
    std::vector<ColliderHit> hits;
    for (Collider* collider : _enabled)
        if (const Distance distance = collider->Sweep(ray, radius); distance && *distance >= 0)
            hits.push_back({collider, *distance});
    // Solids that the ray starts inside all have distance 0. Equals keep the order in which they
    // were enabled.
    StableSortBy(hits, &ColliderHit::Distance);
    return hits;
}

} // namespace vallowyn
