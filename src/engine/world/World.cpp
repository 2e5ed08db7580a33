#include "engine/world/World.h"

#include "engine/scene/Scene.h"
#include "engine/world/Camera.h"
#include "engine/world/Lighting.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

// A map is all soft shapes, so a coarse raster of it is enough, and much quicker.
constexpr int MapSide = 256;

Bitmap PaintWithSaturationMap(const Picture& picture, const Picture& map, glm::ivec2 size) {
    Bitmap bitmap = picture.Paint(size);
    const Bitmap strengths = map.Paint(glm::min(size, MapSide)).Resized(size);
    for (size_t i = 0; i < bitmap.Pixels.size(); ++i) {
        Color32& pixel = bitmap.Pixels[i];
        const int strength = strengths.Pixels[i].G;
        const int grey = (pixel.R * 30 + pixel.G * 59 + pixel.B * 11) / 100;
        for (uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B})
            *channel = uint8_t(grey + (*channel - grey) * strength / 255);
    }
    return bitmap;
}

} // namespace

PicturePtr World::WithSaturationMap(const PicturePtr& picture, const PicturePtr& map) {
    PicturePtr& mapped = _mappedPictures[{picture, map}];
    if (!mapped) {
        Picture copy = *picture;
        copy.Paint = [picture, map](glm::ivec2 size) { return PaintWithSaturationMap(*picture, *map, size); };
        mapped = std::make_shared<Picture>(std::move(copy));
    }
    return mapped;
}

void World::MoveCamera(float deltaTime) {
    Camera* camera = MainCamera();
    if (camera) {
        camera->Follow(Leader(), deltaTime);
        _screen.SetWorldProjection(camera->Projection());
    } else if (_ownsProjection) {
        _screen.SetWorldProjection(std::nullopt);
    }
    _ownsProjection = camera != nullptr;
}

void World::PrepareToDraw() {
    // A late update may have moved the camera again.
    MoveCamera(0);
    FollowTints();
    FollowVisibility();

    // Materials know nothing of the scene, so their users are asked.
    for (SpriteRenderer* sprite : _sprites)
        if (sprite->IsVisible() && sprite->TakeMaterialChange()) _scene.NoteVisibleChange();
}

VirtualCamera* World::Leader() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : _virtualCameras) {
        const GameObject* parent = candidate->Object().Parent();
        if ((parent && parent->GetComponent<StateDrivenCamera>()) || !candidate->Live()) continue;
        if (!best || candidate->Priority > best->Priority) best = candidate;
    }
    return best ? best->Live() : nullptr;
}

void World::FollowTints() {
    Color tint;
    for (const WorldTint* source : _tints) tint = tint * source->Tint().WithAlpha(1);
    if (std::exchange(_tint, tint) != tint) _scene.NoteVisibleChange();
}

void World::FollowVisibility() {
    if (std::exchange(_checkedRevision, _scene.Revision()) == _scene.Revision()) return;

    // Listeners enable, disable and destroy sprites, so they hear of it only when the walk is over.
    std::vector<Handle<SpriteRenderer>> changed;
    for (SpriteRenderer* sprite : _sprites)
        if (sprite->IsInView() != sprite->IsVisible()) changed.emplace_back(sprite);
    for (const Handle<SpriteRenderer>& sprite : changed)
        if (sprite) sprite->SetVisible(sprite->IsInView());
}

} // namespace vallowyn
