#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/canvas/Screen.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"

namespace vallowyn {

class GameObject;
class Scene;

// Where something lies in the frame. The screen covers the world; within each a higher order covers a lower one, then
// the nearer covers the farther, and then the later in the hierarchy covers the earlier.
struct DrawOrder {
    const GameObject* Object = nullptr;
    bool IsOnScreen = false;
    int Order = 0;
    float Depth = 0;
};

// An object under a pointer.
struct PointerHit {
    GameObject* Object = nullptr;
    bool IsOnScreen = false;
};

// Something that is drawn as a whole, before or after the others: a canvas, a sprite.
class Drawable {
public:
    virtual ~Drawable() = default;

    // Nothing when there is nothing to draw just now.
    virtual std::optional<DrawOrder> Order() const = 0;
    virtual void Draw(DrawList& list, Atlas& atlas) = 0;
    // Adds the objects at a screen position, the frontmost first.
    virtual void CollectHits(glm::vec2 /*position*/, std::vector<PointerHit>& /*hits*/) const {}
};

// Puts the drawables in order and builds the frame's draw list, whenever the scene says that something changed.
class Compositor {
public:
    explicit Compositor(Scene& scene) : _scene(scene) {}

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);

    void Compose();
    // The next frame is composed anew, and lets go of the long rasters that only the scenes before showed.
    void NoteNewScene();
    // Its revision stands still for as long as the scene does.
    const DrawList& Frame() const { return _frame; }

    // Every user-interface element at a screen position, from front to back.
    std::vector<PointerHit> RayCast(glm::vec2 position);

private:
    struct Entry {
        Drawable* Source;
        DrawOrder Order;
    };

    void Sort(std::vector<Entry>& entries) const;

    Scene& _scene;
    Atlas _atlas;
    DrawList _frame;
    std::vector<Drawable*> _drawables;
    std::vector<Entry> _sorted;
    std::uint64_t _composedRevision = 0;
    bool _isSceneNew = false;
};

} // namespace vallowyn
