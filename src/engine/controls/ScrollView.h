#pragma once

#include "base/reactive/Event.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/PointerHandlers.h"

namespace vallowyn {

// Slides a larger content behind its own rectangle. It follows a finger, glides on, and springs back from the ends.
class ScrollView final : public Component, public IDragHandler, public IScrollHandler {
public:
    static void Describe(Fields<ScrollView>& fields);

    // A child, placed at the top left while nothing is scrolled.
    Handle<RectTransform> Content;
    bool Horizontal = false;
    bool Vertical = true;
    // Spans as much of its parent's height as the view shows of the content.
    Handle<RectTransform> Scrollbar;

    RectTransform& Viewport() const { return *Object().Rect(); }

    // From 0 at the left and at the bottom to 1 at the right and at the top. Content that fits is at (0, 1).
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition({NormalizedPosition().x, position}); }
    // Scrolls no further than it takes to show an element of the content.
    void Reveal(const RectTransform& element);

    // With the normalized position, in each frame in which the content moved.
    Event<glm::vec2> Scrolled;

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool WantsDrag(glm::vec2 movement) const override;
    void OnScroll(float notches) override;

private:
    void OnAttached() override;
    void OnDisabled() override;
    void OnLateUpdate(float deltaTime) override;

    // How far the view can travel into the content: rightward and downward, like the offset.
    glm::vec2 Range() const;
    std::optional<glm::vec2> Travel(const PointerEvent& event) const;
    void JumpTo(glm::vec2 offset);
    void Glide(float deltaTime);
    void PlaceContent();
    void PlaceScrollbar();

    glm::vec2 _offset{0};
    glm::vec2 _announcedOffset{0};
    glm::vec2 _velocity{0};
    glm::vec2 _grip{0}; // the offset minus the pointer's travel, while dragging
    bool _isDragging = false;
};

} // namespace vallowyn
