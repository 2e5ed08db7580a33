#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/Compositor.h"
#include "engine/canvas/RectTransform.h"

namespace vallowyn {

// Draws the elements below it, parents before children. Disabling it hides them and takes them out of the pointer's
// way.
//
// A canvas inside another is drawn in its place among its siblings, until it is given a sorting order of its own.
class Canvas final : public Component, private Drawable {
public:
    static void Describe(Fields<Canvas>& fields);

    // Its own order, or else that of the canvas around it.
    int SortingOrder() const;
    void SetSortingOrder(int order);

    // A canvas in the world has the size of its rectangle and is seen through the camera, among the sprites.
    bool IsWorldSpace() const;
    void SetWorldSpace(bool isWorldSpace);

    bool IsDrawnApart() const { return _sortingOrder || _isWorldSpace || !Outer(); }

    // The map from the plane of an object below this canvas to the screen; nothing in a world without a camera.
    std::optional<Affine2> ToScreen(const GameObject& object) const;

private:
    void OnAttached() override;
    void OnDetached() override;
    void OnEnabled() override;
    void OnDisabled() override;

    std::optional<DrawOrder> Order() const override;
    void Draw(DrawList& list, Atlas& atlas) override;
    void CollectHits(glm::vec2 position, std::vector<PointerHit>& hits) const override;

    Canvas* Outer() const;

    std::optional<int> _sortingOrder;
    bool _isWorldSpace = false;
};

// Fades everything below it, and decides whether that can be used and whether it stops a pointer.
class CanvasGroup final : public Component {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    bool Interactable = true;
    bool BlocksRaycasts = true;

private:
    void OnAttached() override;
    void OnDetached() override;
    void OnEnabled() override;
    void OnDisabled() override;

    float _alpha = 1;
};

// Cuts its object's children to its rectangle, for the eye and for the pointer.
class Mask final : public Component {
public:
    static void Describe(Fields<Mask>& fields);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    void OnAttached() override;
    void OnDetached() override;
    void OnEnabled() override;
    void OnDisabled() override;

    float _radius = 0;
};

// Keeps its rectangle clear of the screen's notches and rounded corners.
class SafeArea final : public Component {
private:
    void OnCreated() override;
};

// Widens an element that fills its canvas to the whole width of the screen, beyond the layout area: a backdrop or a
// scrim, which a window wider than a phone shows beside the widgets.
class ScreenWide final : public Component {
private:
    void OnCreated() override;
};

// Marks an element that what floats over the screen must leave in view, such as a form's title and close button: a
// notice moves off it, and a label slid in from the screen's edge gives way to it.
class KeepClear final : public Component {
public:
    // Where every marked element of an engine that is active lies on the screen, in the order they were enabled.
    static std::vector<Rect> OnScreen(const Engine& engine);

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Marks the part of the screen that the widgets at its top leave to what lies under them: across the whole screen, from
// the bottom of an element (`below`, such as the bars at the top) down to the screen's foot. Words that stand on the
// world keep within it, so that no bar at the top stands over them.
class ScreenRoom final : public Component {
public:
    static void Describe(Fields<ScreenRoom>& fields);

    Handle<GameObject> Below;

    // The room of the marked element of an engine that was enabled last and is active, or none.
    static std::optional<Rect> OnScreen(const Engine& engine);

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Where an element lies on the screen, through whichever canvas shows it.
std::optional<Rect> ScreenBounds(const GameObject& element);

// The point of an element's own plane that lies under a screen position.
std::optional<glm::vec2> ScreenToLocal(const GameObject& element, glm::vec2 position);

// Whether the object is active, under enabled canvases only, and not faded to nothing.
bool IsShown(const GameObject& element);

} // namespace vallowyn
