#pragma once

#include <vector>

#include "base/reflect/Fields.h"
#include "engine/input/Collider.h"
#include "engine/motion/ClipPlayer.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// Smooth noise of the plane, from 0 to 1, the same on every machine.
float PerlinNoise(float x, float y);

// The island's hex grid has been laid out, this wide along the two ground axes.
struct HexGridSizeUpdatedEvent {
    float WidthX = 0;
    float WidthZ = 0;
};

// A cluster of butterflies, its children, that tremble about where they started and beat their wings out of step.
class ButterflyClusterMovement final : public Component {
public:
    static void Describe(Fields<ButterflyClusterMovement>& fields);

    float MoveSpeed = 2;
    float NoiseScale = 1; // kept for the scenery; the movement does not read it
    float TimeScale = 1;
    float MaxDistanceFromCenter = 3;
    float WingFlapSpeed = 1;
    float WingFlapOffsetRange = 0.05f;

private:
    void OnFirstRun() override;
    void OnUpdate(float deltaTime) override;

    std::vector<Handle<GameObject>> _butterflies;
    std::vector<glm::vec3> _butterflyStartPositions;
};

// One butterfly that drifts about where it started, as far as its range.
class ButterflyMovement final : public Component {
public:
    static void Describe(Fields<ButterflyMovement>& fields);

    float MoveSpeed = 2;  // kept for the scenery; the movement does not read it
    float NoiseScale = 1; // kept for the scenery; the movement does not read it
    float TimeScale = 1;
    float MaxDistanceFromCenter = 3;
    Handle<ClipPlayer> AnimationComponent;

private:
    void OnFirstRun() override { _startPosition = Object().Position(); }
    void OnUpdate(float deltaTime) override;

    glm::vec3 _startPosition{0};
};

// Keeps a box collider over the whole hex grid of the island.
class BoxBoundsResize final : public Component {
public:
    static void Describe(Fields<BoxBoundsResize>& fields);

    float BoundsSizeY = 20;
    float CenterOffsetPaddingX = 0;
    float CenterOffsetPaddingZ = -5;
    float SizeOffsetPaddingX = 0;
    float SizeOffsetPaddingZ = -5;

private:
    void OnCreated() override;
    void Resize(const HexGridSizeUpdatedEvent& size) const;
};

} // namespace vallowyn
