#pragma once

#include <string_view>

#include "base/reflect/Enum.h"
#include "engine/scene/GameObject.h"

// What a component implements to hear from the pointer. An event goes to the object that was hit, or else to its
// nearest ancestor with an enabled handler of that kind, and there to every such handler.

namespace vallowyn {

// One finger, or the mouse, from press to release. Positions are screen positions.
struct PointerEvent {
    int PointerId = 0;
    glm::vec2 Position{0};
    glm::vec2 Delta{0}; // since the pointer last moved
    glm::vec2 PressPosition{0};
    bool IsDragging = false;
    Handle<GameObject> Pressed; // the object that handles the press
    Handle<GameObject> Dragged; // the object that handles the drag
    Handle<GameObject> Hit;     // the frontmost object under the pointer
};

// Whoever heard the press hears its release too, even if disabled by then. A drag rules out the click.
class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pressed pointer left the object, or came back to it.
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
};

// Whoever heard a drag begin hears it end too, even if disabled by then. The drop comes before the end.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // The pointer went down, and may or may not go on to drag.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // A handler that says no to a drag in this direction leaves it to the next one up, if there is one.
    virtual bool WantsDrag(glm::vec2 /*movement*/) const { return true; }
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEvent& event) = 0;
};

// A wheel that no handler takes becomes a pinch.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // Notches are positive away from the player.
    virtual void OnScroll(float /*notches*/) {}
};

VALLOWYN_ENUM(InputKey, Backspace, Delete, Left, Right, Home, End, Enter, Escape);

// Hears the keyboard while it has the focus.
class ITextHandler {
public:
    virtual ~ITextHandler() = default;
    virtual void OnText(std::string_view text) = 0;
    virtual void OnKey(InputKey key) = 0;
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() = 0;
};

inline bool HandlesPointer(const Component& component) {
    return dynamic_cast<const IPressHandler*>(&component) || dynamic_cast<const IDragHandler*>(&component) ||
           dynamic_cast<const IDropHandler*>(&component);
}

} // namespace vallowyn
