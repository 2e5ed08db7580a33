#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "base/reflect/Enum.h"
#include "contracts/ui/NavigationEvents.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/world/Camera.h"

namespace vallowyn {

class UIQueue;
struct ForceCameraToPositionEvent;
struct SharedPlayerModel;
struct ZoomCameraEvent;

// Which one-finger strokes pan the island: flicks, drags, or both.
VALLOWYN_ENUM(GestureSupportType, SwipeAndTapDrag, TapDragOnly, SwipeOnly);

// Owns the island's camera. One finger pans the ground under it, and the pan glides on after the finger lifts; two
// fingers pinch the lens. Everything else moves it by message: a forced pan, a forced zoom, and taking the fingers'
// control away and giving it back.
//
// It sits on the virtual camera's object and moves the position body, the object that carries the rig over the ground.
//
// A window wide enough to show the whole island opens on all of it: the lens widens and the body moves so that the
// frame's box, with the height of what stands in it, lies between the bars at the top and the one at the foot. A
// window of a phone's shape keeps the scene's lens and starting point, from which the player pans. Until the camera is
// moved, a resize or a bar that grows frames it again.
class CameraTouchInput final : public Component {
public:
    static void Describe(Fields<CameraTouchInput>& fields);

    // Taken from the settings, and tuned from the developer tools while the game runs.
    FocusTarget InputActiveInFocus = FocusTarget::None;
    Handle<BoxCollider> CameraBounds;
    Handle<GameObject> PositionBody;
    bool InvertX = true;
    bool InvertZ = true;
    GestureSupportType GestureControls = GestureSupportType::SwipeAndTapDrag;
    float DragSensitivity = 1;
    float SwipeSensitivity = 1;
    float DecayThreshold = 1;
    float ZoomGestureMagnification = 0.5f;
    float StartingCameraHeight = 6;
    float CameraHeightMin = 2;
    float CameraHeightMax = 10;
    // The box that a wide window opens on whole, while its map is shown; the bottom edge of `FrameBelow` and the top
    // edge of `FrameAbove` bound the part of the screen it is framed in.
    Handle<BoxCollider> WideFrame;
    Handle<GameObject> FrameBelow;
    Handle<GameObject> FrameAbove;

    // The engine's camera that this rig drives.
    Camera* MainCamera() const;
    // Recomputes the pan limits from the bounds' box, widened by the padding on every side.
    void UpdateCameraBounds();
    void OnSceneChangeFinished() { _isSceneTransitioning = false; }
    void OnSettingsChanged(const SharedPlayerModel& player);

    // Whether fingers and the glide may move the camera now.
    bool CanSteer() const;
    glm::vec2 Velocity() const { return _cameraVelocity; }
    // The lens size that the next pinch starts from.
    float CameraHeight() const { return _cameraHeight; }

private:
    static constexpr float Sensitivity = 0.006f;
    static constexpr float CameraDrag = 0.95f;
    static constexpr float CameraVelocityThreshold = 0.01f;
    static constexpr float Padding = 1;
    static constexpr float WheelPinchSensitivity = 0.5f;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate(float deltaTime) override;

    void SubscribeWhileEnabled();
    void HandleGesture(const std::vector<Finger>& fingers);
    void Pinch(const Finger& first, const Finger& second);
    void KeepGroundUnder(glm::vec2 position, float sizeBefore, float sizeAfter);
    void Pan(const Finger& finger);
    void Glide();
    void ForcePan(const ForceCameraToPositionEvent& move);
    void ForceZoom(const ZoomCameraEvent& zoom);
    void SetLensSize(float size);
    float LensSize() const;

    // Where the body stands and how wide the lens is.
    struct Framing {
        glm::vec3 At{0};
        float Lens = 0;
        bool operator==(const Framing&) const = default;
    };
    Framing Current() const;
    void FrameOpening();
    std::optional<Framing> FitWideFrame() const;

    glm::vec2 _cameraVelocity{0};
    float _cameraHeight = 6;
    FocusTarget _currentPlayerFocus = FocusTarget::IdleLayer;
    float _playerSensitivityPreference = 1;
    bool _isSceneTransitioning = false;
    bool _isCameraZooming = false;
    bool _isCameraPanning = false;
    bool _playerCanControlCamera = true;
    bool _enableTouchInput = true;
    std::function<void()> _onCameraZoomComplete;
    glm::vec3 _positionDelta{0};
    // The scene's framing, and the one the camera was last put in while nothing else had moved it.
    std::optional<Framing> _sceneFraming;
    std::optional<Framing> _openingFraming;
    float _xMin = 0, _xMax = 0, _zMin = 0, _zMax = 0;
    Tween _cameraZoomTween;
    Tween _cameraMoveTween;
    UIQueue* _uiQueue = nullptr;
    SubscriptionGroup _whileEnabled{*this};
};

} // namespace vallowyn
