/*
 * Moves butterflies along smooth noise and fits a box collider to the hex grid. The noise helpers
 * come first and feed both movers, which turn the frame clock into a point of the noise plane and
 * read three values there, one per axis. Each mover records start positions on its first run and
 * places its objects relative to them, so offsets never pile up from frame to frame. The collider
 * does no work per frame: it changes only when a message brings a new grid size.
 */
#include "island_view/ambient/IslandAmbience.h"

#include <array>
#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"

namespace vallowyn {
namespace {

constexpr std::string_view WingFlap = "WingFlap";

// A fixed shuffle of 0 to 255, twice over, so that noise needs no seed.
const std::array<int, 512>& Permutation() {
    // Built once, on the first call, and shared from then on. The second copy of the shuffle saves
    // wrapping the sums in PerlinNoise: the largest index there is 255 + 255 + 1 = 511, the last
    // entry.
    static const std::array<int, 512> table = [] {
        std::array<int, 512> values{};
        Random random(0x5EED);
        std::array<int, 256> order{};
        for (int index = 0; index < 256; ++index) order[std::size_t(index)] = index;
        random.Shuffle(order);
        for (std::size_t index = 0; index < 512; ++index) values[index] = order[index % 256];
        return values;
    }();
    return table;
}

// Eases the blend between cells: 0 stays 0, 0.5 stays 0.5 and 1 stays 1, but the slope is zero at
// both ends, so no crease shows where cells meet.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Gradient(int hash, float x, float y) {
    // The two low bits of the hash pick one of four diagonal directions; the result is the dot
    // product of that direction with the offset from the corner.
    switch (hash & 3) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    default: return -x - y;
    }
}

// The noise as a value from -1 to 1, as every mover uses it.
float Signed(float x, float y) {
    return 2 * PerlinNoise(x, y) - 1;
}

// Inactive children are searched too, and the first clip with the right name wins. Null means that
// the butterfly has none, which the caller has to check.
ClipPlayer* WingClip(const GameObject& butterfly) {
    for (ClipPlayer* clip : butterfly.GetComponentsInChildren<ClipPlayer>(Inactive::Include))
        if (clip->Name() == WingFlap) return clip;
    return nullptr;
}

} // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    // Rounding down before the cast matters for negative input: -0.5 gives cell -1, which the mask
    // wraps to 255, with a fraction of 0.5. The pattern repeats every 256 units.
    const int cellX = int(std::floor(x)) & 255;
    const int cellY = int(std::floor(y)) & 255;
    const float fx = x - std::floor(x);
    const float fy = y - std::floor(y);
    const float u = Fade(fx);
    const float v = Fade(fy);
    const int a = p[std::size_t(cellX)] + cellY;
    const int b = p[std::size_t(cellX + 1)] + cellY;
    // Blends the cell's four corners, first along x and then along y. At whole coordinates the
    // nearest corner's offset is zero, so the noise there is exactly 0.5 and Signed gives 0.
    const float bottom = std::lerp(Gradient(p[std::size_t(a)], fx, fy), Gradient(p[std::size_t(b)], fx - 1, fy), u);
    const float top =
        std::lerp(Gradient(p[std::size_t(a + 1)], fx, fy - 1), Gradient(p[std::size_t(b + 1)], fx - 1, fy - 1), u);
    // Maps -1 to 1 onto 0 to 1, so a blend of -0.4 becomes 0.3; the clamp holds the range against
    // rounding.
    return std::clamp((std::lerp(bottom, top, v) + 1) / 2, 0.f, 1.f);
}

void ButterflyClusterMovement::Describe(Fields<ButterflyClusterMovement>& fields) {
    fields.Field("moveSpeed", &ButterflyClusterMovement::MoveSpeed)
        .Field("noiseScale", &ButterflyClusterMovement::NoiseScale)
        .Field("timeScale", &ButterflyClusterMovement::TimeScale)
        .Field("maxDistanceFromCenter", &ButterflyClusterMovement::MaxDistanceFromCenter)
        .Field("wingFlapSpeed", &ButterflyClusterMovement::WingFlapSpeed)
        .Field("wingFlapOffsetRange", &ButterflyClusterMovement::WingFlapOffsetRange);
}

void ButterflyClusterMovement::OnFirstRun() {
    // The two lists are filled together and share an index. Children added after the first run are
    // not moved.
    for (GameObject* child : Object().Children()) {
        _butterflies.emplace_back(child);
        _butterflyStartPositions.push_back(child->Position());
    }
}

// Each butterfly has its own stretch of the noise, so no two move in step.
void ButterflyClusterMovement::OnUpdate(float deltaTime) {
    const float t = float(FrameLoop::Current().Time());
    for (std::size_t index = 0; index < _butterflies.size(); ++index) {
        GameObject* butterfly = _butterflies[index].Get();
        // A butterfly that is gone is skipped but keeps its entry, so the others keep their start
        // positions and their stretch of noise.
        if (!butterfly) continue;
        // With a time scale of 1 at 10 seconds, the third butterfly (index 2) reads the noise at
        // 10 + 34.62 = 44.62.
        const float u = TimeScale * (t + float(index) * 17.31f);
        const glm::vec3 noise{Signed(u, 0), Signed(0, u), Signed(u, u)};
        butterfly->SetPosition(_butterflyStartPositions[index] + noise * MaxDistanceFromCenter * MoveSpeed * deltaTime);
        // The length check also keeps a zero out of the fmod below, which would give NaN.
        if (ClipPlayer* wings = WingClip(*butterfly); wings && wings->Length() > 0) {
            const float offset = Random::Shared().Between(-WingFlapOffsetRange, WingFlapOffsetRange);
            // The clip's position comes from the clock: at 10.3 seconds, with no offset and a
            // speed of 1, a clip of 0.5 seconds plays from 0.3.
            wings->PlayFrom(std::fmod((offset + t) * WingFlapSpeed, wings->Length()));
        }
    }
}

void ButterflyMovement::Describe(Fields<ButterflyMovement>& fields) {
    fields.Field("moveSpeed", &ButterflyMovement::MoveSpeed)
        .Field("noiseScale", &ButterflyMovement::NoiseScale)
        .Field("timeScale", &ButterflyMovement::TimeScale)
        .Field("maxDistanceFromCenter", &ButterflyMovement::MaxDistanceFromCenter)
        .Field("animationComponent", &ButterflyMovement::AnimationComponent);
}

// The position depends on the clock alone, so the frame time goes unused and the frame rate does
// not alter the path.
void ButterflyMovement::OnUpdate(float) {
    const float u = float(FrameLoop::Current().Time()) * TimeScale;
    const glm::vec3 noise{Signed(u, 0), Signed(0, u), Signed(u, u)};
    Object().SetPosition(_startPosition + noise * MaxDistanceFromCenter);
    // Started again only once it has stopped, so a running clip is not cut short.
    if (AnimationComponent && !AnimationComponent->IsPlaying()) AnimationComponent->Play();
}

void BoxBoundsResize::Describe(Fields<BoxBoundsResize>& fields) {
    fields.Field("boundsSizeY", &BoxBoundsResize::BoundsSizeY)
        .Field("centerOffsetPaddingX", &BoxBoundsResize::CenterOffsetPaddingX)
        .Field("centerOffsetPaddingZ", &BoxBoundsResize::CenterOffsetPaddingZ)
        .Field("sizeOffsetPaddingX", &BoxBoundsResize::SizeOffsetPaddingX)
        .Field("sizeOffsetPaddingZ", &BoxBoundsResize::SizeOffsetPaddingZ);
}

void BoxBoundsResize::OnCreated() {
    MessageBroker::Default().Subscribe<HexGridSizeUpdatedEvent>(
        *this, [this](const HexGridSizeUpdatedEvent& size) { Resize(size); });
}

void BoxBoundsResize::Resize(const HexGridSizeUpdatedEvent& size) const {
    auto* box = Object().GetComponent<BoxCollider>();
    if (!box) return;
    // Takes the grid to start at the object's origin and the box to stand on height 0. With the
    // default paddings, a grid of 40 by 30 gives the centre (20, 10, 10) and the size (40, 20,
    // 25).
    box->Center = {size.WidthX * 0.5f + CenterOffsetPaddingX, BoundsSizeY * 0.5f,
                   size.WidthZ * 0.5f + CenterOffsetPaddingZ};
    box->Size = {size.WidthX + SizeOffsetPaddingX, BoundsSizeY, size.WidthZ + SizeOffsetPaddingZ};
}

} // namespace vallowyn
