#pragma once

#include <vector>

#include "engine/input/PointerHandlers.h"

namespace vallowyn {

// Follows one pointer from its press to its release, and tells the handlers that it concerns.
class PointerTrack {
public:
    int PointerId() const { return _event.PointerId; }

    // The pointer drags once it is `dragThreshold` canvas units from where it was pressed.
    void Press(int pointerId, glm::vec2 position, GameObject* hit, float dragThreshold);
    void Move(glm::vec2 position, GameObject* hit);
    void Release();
    // Ends the press with no click and no drop.
    void Cancel();

private:
    void FollowHover();
    void BeginDrag();
    void EndPress();

    PointerEvent _event;
    Handle<GameObject> _firstHit;
    float _dragThreshold = 0;
    std::vector<Handle<Component>> _pressHandlers;
    std::vector<Handle<Component>> _dragHandlers;
    bool _isOverPressed = true;
    bool _hasLeftItsSpot = false;
};

// Gives the wheel to the nearest scroll handler at or above an object. False when there is none.
bool SendScroll(GameObject* hit, float notches);

} // namespace vallowyn
