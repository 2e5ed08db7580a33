#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/render/Picture.h"

namespace vallowyn {

class Camera;
class Scene;
class Screen;
class SpriteRenderer;
class VirtualCamera;
class WorldTint;

// Keeps what lies under the canvases in step: it moves the camera, and tells sprites when they come into view.
class World {
public:
    World(Scene& scene, Screen& screen) : _scene(scene), _screen(screen) {}

    // The camera that shows the world, if one is enabled.
    Camera* MainCamera() const { return _cameras.empty() ? nullptr : _cameras.back(); }

    // What the lights and volumes multiply every sprite by.
    Color Tint() const { return _tint; }

    // The picture with its colours kept where the map is white and greyed where it is black or clear.
    PicturePtr WithSaturationMap(const PicturePtr& picture, const PicturePtr& map);

    // The steps of a frame, which the engine takes: the first before the late updates, the second just before drawing.
    void MoveCamera(float deltaTime);
    void PrepareToDraw();

private:
    friend class Camera;
    friend class SpriteRenderer;
    friend class VirtualCamera;
    friend class WorldTint;

    VirtualCamera* Leader() const;
    void FollowTints();
    void FollowVisibility();

    Scene& _scene;
    Screen& _screen;
    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
    std::vector<WorldTint*> _tints;
    std::vector<SpriteRenderer*> _sprites;
    std::map<std::pair<PicturePtr, PicturePtr>, PicturePtr> _mappedPictures;
    Color _tint;
    bool _ownsProjection = false;
    std::uint64_t _checkedRevision = 0;
};

} // namespace vallowyn
