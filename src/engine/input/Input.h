#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/reactive/Event.h"
#include "engine/canvas/Compositor.h"
#include "engine/input/PointerTrack.h"

namespace vallowyn {

class Colliders;
class KeyShortcut;

// A finger on the screen, as gestures see it. It stays listed through the frame in which it lifts.
struct Finger {
    int Id = 0;
    glm::vec2 Position{0};
    glm::vec2 LastPosition{0}; // a frame ago
    glm::vec2 StartPosition{0};
    float Age = 0;         // in seconds
    bool IsOverUi = false; // it came down on an element of a screen canvas
    bool IsUp = false;
    bool IsSwipe = false; // it lifted in this frame, after a short, fast stroke

    glm::vec2 Delta() const { return Position - LastPosition; }
    glm::vec2 SwipeDelta() const { return Position - StartPosition; }
};

// How far apart two fingers are, over how far apart they were a frame ago.
float PinchScale(const Finger& first, const Finger& second);

// Turns what the shell reports into presses, drags, drops, gestures and typing, once a frame.
class Input {
public:
    Input(Screen& screen, Compositor& compositor, Colliders& colliders)
        : _screen(screen), _compositor(compositor), _colliders(colliders) {}

    // For the shell. Positions are pixels from the top left, and nothing takes effect before the next frame.
    void PointerDown(int pointerId, glm::vec2 pixel);
    void PointerMove(int pointerId, glm::vec2 pixel);
    void PointerUp(int pointerId, glm::vec2 pixel);
    // Every pointer is gone without having been lifted, as when the window is minimised.
    void CancelPointers();
    void Wheel(glm::vec2 pixel, float notches);
    // What was typed or pasted, as UTF-8.
    void TypeText(std::string text);
    // A key goes to the field that has the keyboard, or else taps the control that it is a shortcut of.
    void PressKey(InputKey key);
    // While this holds, the shell should collect text, and on a phone show the keyboard.
    bool WantsText() const { return _focus && _focus->IsActiveAndEnabled(); }

    // Where the latest pointer is, or was last, as a screen position.
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    // The object that a press at a screen position would land on: an element, or else the nearest collider's.
    PointerHit HitAt(glm::vec2 position) const;
    // Every user-interface element at a screen position, from front to back.
    std::vector<GameObject*> RayCastUi(glm::vec2 position) const;

    const std::vector<Finger>& Fingers() const { return _fingers; }
    // Fingers that are down now make no more gestures.
    void ForgetFingers() { _fingers.clear(); }
    // While this is off, a second finger is ignored and the wheel does not pinch.
    void SetMultiTouch(bool isOn) { _isMultiTouch = isOn; }
    bool IsMultiTouch() const { return _isMultiTouch; }

    // Gives the keyboard to a component that is an ITextHandler, or to nobody. A press elsewhere takes it away.
    void SetFocus(Component* handler);
    Component* Focus() const { return _focus.Get(); }

    // For KeyShortcut, as it is enabled and disabled.
    void AddShortcut(KeyShortcut& shortcut);
    void RemoveShortcut(const KeyShortcut& shortcut);

    // Scales the distance that a pressed pointer moves before it drags: the shell's pixels for each of the display's
    // own points, which a dense display has more of.
    void SetPixelsPerPoint(float pixels) { _pixelsPerPoint = pixels; }

    Event<Finger> FingerDown;
    // Raised once in each frame in which there are fingers.
    Event<std::vector<Finger>> Gesture;

    void Process(float unscaledDeltaTime);

private:
    void Press(int pointerId, glm::vec2 position);
    void Move(int pointerId, glm::vec2 position);
    void Release(int pointerId, glm::vec2 position);
    void Cancel(int pointerId);
    void Scroll(glm::vec2 position, float notches);
    void PressShortcut(InputKey key);
    float DragThreshold() const;
    ITextHandler* FocusedHandler() const;

    Screen& _screen;
    Compositor& _compositor;
    Colliders& _colliders;
    std::vector<std::function<void()>> _reports;
    std::vector<PointerTrack> _tracks;
    std::vector<Finger> _fingers;
    glm::vec2 _pointerPosition{0};
    Handle<Component> _focus;
    std::vector<Handle<KeyShortcut>> _shortcuts;
    float _pixelsPerPoint = 1;
    bool _isMultiTouch = true;
};

} // namespace vallowyn
