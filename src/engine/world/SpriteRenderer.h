#pragma once

#include <optional>
#include <vector>

#include "base/reactive/Event.h"
#include "engine/canvas/Compositor.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

template <class T>
class Fields;

// An axis-aligned box in the world.
struct WorldBox {
    glm::vec3 Min{0};
    glm::vec3 Max{0};

    glm::vec3 Size() const { return Max - Min; }
    glm::vec3 Center() const { return (Min + Max) / 2.f; }
};

// Shows a sprite in the world: standing and facing the camera, or lying flat with its top toward its object's z.
//
// Whatever lies flat is drawn first, by sorting order and then in the order of the hierarchy. What stands follows, by
// sorting order and then from far to near. Canvases in the world cover both.
class SpriteRenderer final : public Component, private Drawable {
public:
    static void Describe(Fields<SpriteRenderer>& fields);

    // How many units of a picture, or of a box's radii and border, make one unit of the world.
    static constexpr float PictureUnits = 100;

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { Change(_sprite, std::move(sprite)); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { Change(_color, color); }

    // In world units. A side that is not set follows the other by the picture's proportions; with neither set, the
    // picture has its natural size.
    glm::vec2 Size() const;
    void SetWidth(float width) { Change(_size.x, width); }
    void SetHeight(float height) { Change(_size.y, height); }

    // The point of the sprite that lies at the object's position, from (0, 0) at the bottom left to (1, 1). Unless it
    // is set, a standing sprite rests on the middle of its foot and a flat one on its centre.
    glm::vec2 Pivot() const { return _pivot.value_or(glm::vec2(0.5f, _isFlat ? 0.5f : 0)); }
    void SetPivot(glm::vec2 pivot) { Change(_pivot, std::optional(pivot)); }

    bool IsFlat() const { return _isFlat; }
    void SetFlat(bool isFlat) { Change(_isFlat, isFlat); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { Change(_sortingOrder, order); }
    // Whether lights and volumes tint it. What glows is not lit.
    void SetLit(bool isLit) { Change(_isLit, isLit); }

    // The first material shades the sprite. Each further one can add an outline, by its thickness and its colour.
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    void SetMaterials(std::vector<MaterialPtr> materials);
    // The same, after replacing each by a copy that this sprite has to itself, unless it has one already.
    const std::vector<MaterialPtr>& OwnMaterials();

    // A standing sprite counts as upright, in the plane of x and y.
    WorldBox Bounds() const;
    // Where it is on the screen; nothing without a camera.
    std::optional<Rect> ScreenBounds() const;

    // Whether it was enabled and in the camera's view when the last frame was drawn.
    bool IsVisible() const { return _isVisible; }
    Event<bool> VisibilityChanged;

private:
    friend class World;

    void OnEnabled() override;
    void OnDisabled() override;
    std::optional<DrawOrder> Order() const override;
    void Draw(DrawList& list, Atlas& atlas) override;

    template <class T>
    void Change(T& setting, T value) {
        if (setting == value) return;
        setting = std::move(value);
        NoteChange();
    }

    void NoteChange();
    Rect Area() const;
    Affine2 ToScreen(const glm::mat4& projection) const;
    Affine2 PlaceOnScreen(const glm::mat4& projection, const glm::mat4& toWorld) const;
    PictureStyle Style() const;
    void DrawArt(Painter& painter, PictureStyle style, PartialFill fill) const;
    bool IsInView() const;
    void SetVisible(bool isVisible);
    bool TakeMaterialChange();

    Sprite _sprite;
    Color _color;
    glm::vec2 _size{0};
    std::optional<glm::vec2> _pivot;
    int _sortingOrder = 0;
    bool _isFlat = false;
    bool _isLit = true;
    bool _isVisible = false;
    std::vector<MaterialPtr> _materials;
    std::vector<std::weak_ptr<Material>> _ownMaterials;
    std::uint64_t _seenMaterialRevisions = 0;

    // Ordering and drawing both ask for the screen place, which walks up the hierarchy; it stays until the camera or
    // the object moves.
    struct ScreenPlace {
        glm::mat4 Projection{0};
        std::uint32_t TransformVersion = 0;
        bool IsFlat = false;
        Affine2 ToScreen;
    };
    mutable ScreenPlace _screenPlace;
};

} // namespace vallowyn
