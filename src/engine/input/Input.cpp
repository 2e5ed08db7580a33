#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/input/Collider.h"
#include "engine/input/KeyShortcut.h"
#include "engine/scene/Guarded.h"

namespace vallowyn {
namespace {

constexpr float LongestSwipeSeconds = 0.2f;
constexpr float ShortestSwipe = 100;

constexpr int WheelFingerId = -1;
constexpr float WheelFingerReach = 100;
constexpr float PinchPerNotch = 1.1f;
constexpr float MostNotchesPerFrame = 5;

// How far, in the display's points, a pressed pointer moves before it drags, as in desktop toolkits: a hand that taps
// quickly wobbles by up to nine or so, whatever the window's size, and one that means to drag goes further at once.
constexpr float DragThresholdPoints = 10;

// The pointer that a key taps with.
constexpr int ShortcutPointerId = -2;

} // namespace

float PinchScale(const Finger& first, const Finger& second) {
    const float before = glm::distance(first.LastPosition, second.LastPosition);
    return before > 0 ? glm::distance(first.Position, second.Position) / before : 1;
}

void Input::PointerDown(int pointerId, glm::vec2 pixel) {
    _reports.emplace_back([=, this] { Press(pointerId, _screen.FromPixels(pixel)); });
}

void Input::PointerMove(int pointerId, glm::vec2 pixel) {
    _reports.emplace_back([=, this] { Move(pointerId, _screen.FromPixels(pixel)); });
}

void Input::PointerUp(int pointerId, glm::vec2 pixel) {
    _reports.emplace_back([=, this] { Release(pointerId, _screen.FromPixels(pixel)); });
}

void Input::CancelPointers() {
    _reports.emplace_back([this] {
        while (!_tracks.empty()) Cancel(_tracks.back().PointerId());
    });
}

void Input::Wheel(glm::vec2 pixel, float notches) {
    _reports.emplace_back([=, this] { Scroll(_screen.FromPixels(pixel), notches); });
}

void Input::TypeText(std::string text) {
    _reports.emplace_back([this, text = std::move(text)] {
        if (ITextHandler* handler = FocusedHandler()) handler->OnText(text);
    });
}

void Input::PressKey(InputKey key) {
    _reports.emplace_back([=, this] {
        if (ITextHandler* handler = FocusedHandler())
            handler->OnKey(key);
        else
            PressShortcut(key);
    });
}

void Input::AddShortcut(KeyShortcut& shortcut) {
    _shortcuts.emplace_back(shortcut);
}

void Input::RemoveShortcut(const KeyShortcut& shortcut) {
    std::erase_if(_shortcuts, [&](const Handle<KeyShortcut>& each) { return !each || each.Get() == &shortcut; });
}

// The key taps the newest shortcut that a finger could tap, in its middle, as a finger would: with its press, its
// release and its click.
void Input::PressShortcut(InputKey key) {
    for (const Handle<KeyShortcut>& shortcut : std::vector(_shortcuts.rbegin(), _shortcuts.rend())) {
        if (!shortcut || shortcut->Key != key || !IsShown(shortcut->Object())) continue;
        const std::optional<Rect> bounds = ScreenBounds(shortcut->Object());
        if (!bounds || bounds->IsEmpty()) continue;
        const PointerHit hit = HitAt(bounds->Center());
        if (!hit.Object || !hit.Object->IsWithin(shortcut->Object())) continue;
        PointerTrack track;
        track.Press(ShortcutPointerId, bounds->Center(), hit.Object, DragThreshold());
        track.Release();
        return;
    }
}

float Input::DragThreshold() const {
    return DragThresholdPoints * _pixelsPerPoint / _screen.PixelsPerUnit();
}

void Input::Process(float unscaledDeltaTime) {
    std::erase_if(_fingers, [](const Finger& finger) { return finger.IsUp; });
    for (Finger& finger : _fingers) {
        finger.LastPosition = finger.Position;
        finger.Age += unscaledDeltaTime;
    }

    for (const std::function<void()>& report : std::exchange(_reports, {})) Guarded(report);
    if (!_fingers.empty()) Gesture.Raise(std::vector(_fingers));
}

namespace {

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) ++depth;
    return depth;
}

// The nearest solid, unless the ray also meets a solid set inside it: a volume that stands for a whole place encloses
// the small pieces on it, such as a button floating over it, and those must still be pressable. The innermost of them
// wins, the nearer of equals.
GameObject* PressedSolid(const std::vector<ColliderHit>& solids) {
    if (solids.empty()) return nullptr;
    GameObject& outer = solids.front().Target->Object();
    GameObject* pressed = &outer;
    int pressedDepth = DepthOf(outer);
    for (const ColliderHit& solid : solids) {
        GameObject& object = solid.Target->Object();
        if (!object.IsWithin(outer)) continue;
        if (const int depth = DepthOf(object); depth > pressedDepth) {
            pressed = &object;
            pressedDepth = depth;
        }
    }
    return pressed;
}

} // namespace

PointerHit Input::HitAt(glm::vec2 position) const {
    if (const std::vector<PointerHit> hits = _compositor.RayCast(position); !hits.empty()) return hits.front();
    const std::optional<Ray> ray = _screen.RayThrough(position);
    return {PressedSolid(ray ? _colliders.RayCast(*ray) : std::vector<ColliderHit>())};
}

std::vector<GameObject*> Input::RayCastUi(glm::vec2 position) const {
    std::vector<GameObject*> objects;
    for (const PointerHit& hit : _compositor.RayCast(position)) objects.push_back(hit.Object);
    return objects;
}

void Input::Press(int pointerId, glm::vec2 position) {
    Cancel(pointerId);
    if (!_isMultiTouch && !_tracks.empty()) return;
    _pointerPosition = position;

    // The press belongs to what the player saw there, whatever the listeners go on to open or close.
    const PointerHit hit = HitAt(position);
    const Handle<GameObject> target = hit.Object;
    if (_focus && !(target && target->IsWithin(_focus->Object()))) SetFocus(nullptr);

    const Finger finger{pointerId, position, position, position, 0, hit.IsOnScreen};
    _fingers.push_back(finger);
    FingerDown.Raise(finger);
    _tracks.emplace_back().Press(pointerId, position, target.Get(), DragThreshold());
}

void Input::Move(int pointerId, glm::vec2 position) {
    const auto track = std::ranges::find(_tracks, pointerId, &PointerTrack::PointerId);
    if (track == _tracks.end() && !_tracks.empty()) return;
    _pointerPosition = position;
    for (Finger& finger : _fingers)
        if (finger.Id == pointerId && !finger.IsUp) finger.Position = position;
    if (track != _tracks.end()) track->Move(position, HitAt(position).Object);
}

void Input::Release(int pointerId, glm::vec2 position) {
    Move(pointerId, position);
    const auto track = std::ranges::find(_tracks, pointerId, &PointerTrack::PointerId);
    if (track == _tracks.end()) return;
    for (Finger& finger : _fingers) {
        if (finger.Id != pointerId || std::exchange(finger.IsUp, true)) continue;
        finger.IsSwipe = finger.Age <= LongestSwipeSeconds && glm::length(finger.SwipeDelta()) >= ShortestSwipe;
    }
    track->Release();
    _tracks.erase(track);
}

void Input::Cancel(int pointerId) {
    std::erase_if(_fingers, [&](const Finger& finger) { return finger.Id == pointerId; });
    const auto track = std::ranges::find(_tracks, pointerId, &PointerTrack::PointerId);
    if (track == _tracks.end()) return;
    track->Cancel();
    _tracks.erase(track);
}

// The wheel stands in for two fingers that spread or close within this one frame.
void Input::Scroll(glm::vec2 position, float notches) {
    const PointerHit hit = HitAt(position);
    if (SendScroll(hit.Object, notches) || !_isMultiTouch || !_tracks.empty()) return;

    if (_fingers.size() != 2 || _fingers.front().Id != WheelFingerId) {
        _fingers.clear();
        for (const float side : {-WheelFingerReach, WheelFingerReach}) {
            const glm::vec2 spot = position + glm::vec2(side, 0);
            _fingers.push_back({WheelFingerId, spot, spot, spot, 0, hit.IsOnScreen, true});
        }
    }
    const glm::vec2 middle = (_fingers[0].Position + _fingers[1].Position) / 2.0f;
    const float spread = std::pow(PinchPerNotch, std::clamp(notches, -MostNotchesPerFrame, MostNotchesPerFrame));
    for (Finger& finger : _fingers) finger.Position = middle + (finger.Position - middle) * spread;
}

void Input::SetFocus(Component* handler) {
    if (_focus == handler) return;
    auto* previous = dynamic_cast<ITextHandler*>(std::exchange(_focus, handler).Get());
    if (previous) previous->OnFocusLost();
    // The one that lost it may have handed the focus on already.
    if (auto* next = dynamic_cast<ITextHandler*>(handler); next && _focus.Get() == handler) next->OnFocusGained();
}

ITextHandler* Input::FocusedHandler() const {
    return WantsText() ? dynamic_cast<ITextHandler*>(_focus.Get()) : nullptr;
}

} // namespace vallowyn
