#include "island_view/camera/CameraTouchInput.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/ISceneFlow.h"
#include "contracts/ui/SettingsEvents.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "engine/Engine.h"
#include "engine/world/World.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn {
namespace {

constexpr Logger CameraTouchInputLog("CameraTouchInput");

bool TakesPinches(FocusTarget target) {
    return target == FocusTarget::IdleLayer || target == FocusTarget::SocialLayer;
}

} // namespace

void CameraTouchInput::Describe(Fields<CameraTouchInput>& fields) {
    fields.Field("inputActiveInFocus", &CameraTouchInput::InputActiveInFocus)
        .Field("cameraBounds", &CameraTouchInput::CameraBounds)
        .Field("positionBody", &CameraTouchInput::PositionBody)
        .Field("invertX", &CameraTouchInput::InvertX)
        .Field("invertZ", &CameraTouchInput::InvertZ)
        .Field("gestureControls", &CameraTouchInput::GestureControls)
        .Field("dragSensitivity", &CameraTouchInput::DragSensitivity)
        .Field("swipeSensitivity", &CameraTouchInput::SwipeSensitivity)
        .Field("decayThreshold", &CameraTouchInput::DecayThreshold)
        .Field("zoomGestureMagnification", &CameraTouchInput::ZoomGestureMagnification)
        .Field("startingCameraHeight", &CameraTouchInput::StartingCameraHeight)
        .Field("cameraHeightMin", &CameraTouchInput::CameraHeightMin)
        .Field("cameraHeightMax", &CameraTouchInput::CameraHeightMax);
}

Camera* CameraTouchInput::MainCamera() const {
    return GetEngine().GetWorld().MainCamera();
}

void CameraTouchInput::OnCreated() {
    ServiceContainer::Application().Replace<CameraTouchInput>(*this);
    _uiQueue = Resolve<UIQueue>();
    _cameraHeight = StartingCameraHeight;
    UpdateCameraBounds();
}

void CameraTouchInput::OnDestroyed() {
    if (Resolve<CameraTouchInput>() == this) ServiceContainer::Application().Unregister<CameraTouchInput>();
}

void CameraTouchInput::UpdateCameraBounds() {
    if (!CameraBounds) return;
    const glm::vec3 at = CameraBounds->Object().Position() + CameraBounds->Center;
    const glm::vec3 reach = CameraBounds->Size * 0.5f + Padding;
    _xMin = at.x - reach.x;
    _xMax = at.x + reach.x;
    _zMin = at.z - reach.z;
    _zMax = at.z + reach.z;
}

void CameraTouchInput::OnSettingsChanged(const SharedPlayerModel& player) {
    _playerSensitivityPreference = player.TouchSensitivity;
}

void CameraTouchInput::OnEnabled() {
    if (auto* players = Resolve<ISharedPlayerService>(); players && players->GetPlayer()) {
        OnSettingsChanged(*players->GetPlayer());
    }
    SubscribeWhileEnabled();
    GetEngine().GetInput().ForgetFingers();
}

// A zoom that is cut short by leaving still ends, so whoever waits on it hears of it.
void CameraTouchInput::OnDisabled() {
    _cameraZoomTween.Complete();
    _whileEnabled.Clear();
}

void CameraTouchInput::SubscribeWhileEnabled() {
    MessageBroker& broker = MessageBroker::Default();
    Input& input = GetEngine().GetInput();
    broker.Subscribe<IdleLayerModalVisibilityChanged>(_whileEnabled, [this, &input](const auto& modal) {
        if (!TakesPinches(_currentPlayerFocus)) input.SetMultiTouch(!modal.OpenedModel);
    });
    broker.Subscribe<NavigationContextChange>(_whileEnabled, [this, &input](const NavigationContextChange& change) {
        input.SetMultiTouch(TakesPinches(change.Target));
        _currentPlayerFocus = change.Target;
    });
    broker.Subscribe<SettingsUpdatedEvent>(_whileEnabled, [this](const SettingsUpdatedEvent& settings) {
        if (settings.Model) OnSettingsChanged(*settings.Model);
    });
    broker.Subscribe<ForceCameraToPositionEvent>(_whileEnabled, [this](const auto& move) { ForcePan(move); });
    broker.Subscribe<ZoomCameraEvent>(_whileEnabled, [this](const ZoomCameraEvent& zoom) { ForceZoom(zoom); });
    broker.Subscribe<SceneChangeStarted>(_whileEnabled, [this](const auto&) { _isSceneTransitioning = true; });
    broker.Subscribe<SceneChangeFinished>(_whileEnabled, [this](const auto&) { _isSceneTransitioning = false; });
    broker.Subscribe<PlayerCanControlCameraEvent>(_whileEnabled, [this](const PlayerCanControlCameraEvent& control) {
        _playerCanControlCamera = control.PlayerCanControlCamera;
    });
    broker.Subscribe<SystemSetEnableTouchInput>(_whileEnabled, [this](const SystemSetEnableTouchInput& touch) {
        _enableTouchInput = touch.EnableTouchControls;
    });
    broker.Subscribe<AppFocusChangedEvent>(_whileEnabled, [&input](const auto&) { input.ForgetFingers(); });
    input.Gesture.Subscribe(_whileEnabled, [this](const std::vector<Finger>& fingers) { HandleGesture(fingers); });
}

bool CameraTouchInput::CanSteer() const {
    return _enableTouchInput && !_isCameraZooming && !_isSceneTransitioning && _playerCanControlCamera &&
           !_isCameraPanning && !(_uiQueue && _uiQueue->IsQueueInProgress());
}

void CameraTouchInput::HandleGesture(const std::vector<Finger>& fingers) {
    if (!CanSteer() || _currentPlayerFocus != InputActiveInFocus || fingers.empty()) return;
    std::vector<const Finger*> onIsland;
    for (const Finger& finger : fingers)
        if (!finger.IsOverUi) onIsland.push_back(&finger);
    if (onIsland.size() == 2) Pinch(*onIsland[0], *onIsland[1]);
    if (onIsland.size() == 1) Pan(*onIsland[0]);
}

// Spreading the fingers makes the lens smaller, which comes closer. The ground between the fingers (or under the
// wheel's pointer) stays where it is on the screen, so the player zooms into what they point at.
void CameraTouchInput::Pinch(const Finger& first, const Finger& second) {
    const float scale = PinchScale(first, second);
    const float before = LensSize();
    _cameraHeight = std::clamp(_cameraHeight * (2 - scale), CameraHeightMin, CameraHeightMax);
    SetLensSize(_cameraHeight);
    KeepGroundUnder((first.Position + second.Position) / 2.0f, before, _cameraHeight);
}

// Without perspective, the ground seen at a screen point lies on a line through the ground seen at the screen's
// centre, at a distance that grows with the lens. Moving the body by the part of that distance the zoom takes away
// brings the point back under the pointer. The move never carries the camera further outside its bounds.
void CameraTouchInput::KeepGroundUnder(glm::vec2 position, float sizeBefore, float sizeAfter) {
    const Camera* camera = MainCamera();
    if (!PositionBody || !camera || camera->OrthographicSize <= 0) return;
    const auto pointed = camera->ScreenToGround(position);
    const auto centre = camera->ScreenToGround(GetEngine().GetScreen().Size() / 2.0f);
    if (!pointed || !centre) return;
    // Measured on the engine's camera, which may not have taken up the virtual camera's lens yet.
    const glm::vec3 shift = (*pointed - *centre) * ((sizeBefore - sizeAfter) / camera->OrthographicSize);
    const glm::vec3 at = PositionBody->LocalPosition();
    const float x = std::clamp(at.x + shift.x, std::min(at.x, _xMin), std::max(at.x, _xMax));
    const float z = std::clamp(at.z + shift.z, std::min(at.z, _zMin), std::max(at.z, _zMax));
    PositionBody->SetLocalPosition({x, at.y, z});
}

// The velocity is replaced, not added to, and grows with the lens so that the ground keeps pace with the finger.
void CameraTouchInput::Pan(const Finger& finger) {
    glm::vec2 movement{0};
    float sensitivity = 0;
    const bool swipes = GestureControls != GestureSupportType::TapDragOnly && finger.IsSwipe;
    const bool drags = GestureControls != GestureSupportType::SwipeOnly && !swipes;
    if (swipes) {
        movement = finger.SwipeDelta();
        sensitivity = SwipeSensitivity;
    } else if (drags) {
        movement = finger.Delta();
        sensitivity = DragSensitivity;
    }
    _cameraVelocity = movement * sensitivity * Sensitivity * 0.1f * _playerSensitivityPreference *
                      (ZoomGestureMagnification * _cameraHeight);
}

void CameraTouchInput::OnUpdate(float /*deltaTime*/) {
    if (CanSteer()) Glide();
}

// The damping is per frame, as is the step: no frame time enters the pan.
void CameraTouchInput::Glide() {
    if (glm::length(_cameraVelocity) < CameraVelocityThreshold) {
        _cameraVelocity = glm::vec2(0);
        return;
    }
    if (!PositionBody) return;
    _cameraVelocity *= CameraDrag * DecayThreshold;
    const glm::vec3 at = PositionBody->LocalPosition();
    const float x = std::clamp(at.x + _cameraVelocity.x * (InvertX ? -1.f : 1.f), _xMin, _xMax);
    const float z = std::clamp(at.z + _cameraVelocity.y * (InvertZ ? -1.f : 1.f), _zMin, _zMax);
    _positionDelta = glm::vec3(x, at.y, z);
    PositionBody->SetLocalPosition(_positionDelta);
}

// The bounds do not hold a forced pan; the player's next pan brings the camera back inside.
void CameraTouchInput::ForcePan(const ForceCameraToPositionEvent& move) {
    if (_cameraMoveTween.IsPlaying()) {
        if (!move.CanInterruptOtherCameraEvents) {
            CameraTouchInputLog.Debug(
                "Low priority ForceCameraToPositionEvent received with another pan in progress. Skipping...");
            return;
        }
        _cameraMoveTween.Kill();
    }
    if (!PositionBody) return;
    _cameraHeight = LensSize();
    _isCameraPanning = true;
    const glm::vec3 to(move.X, PositionBody->Position().y, move.Z);
    _cameraMoveTween = Tween::LocalMove(*PositionBody, to, move.TransitionTime)
                           .OnComplete([this] {
                               _isCameraPanning = false;
                               MessageBroker::Default().Publish(TagsReported(TagEvent::CinematicCompleted));
                           })
                           .Play(*this);
    _cameraVelocity = glm::vec2(0);
}

// A zoom that replaces another still runs the first one's callback, so that a command waiting on it finishes.
// The next pinch starts from the lens that the zoom leaves: from the reference size, a focus closer than it would
// turn the first notch of the wheel inward into a step outward.
void CameraTouchInput::ForceZoom(const ZoomCameraEvent& zoom) {
    std::function<void()> replaced;
    if (_isCameraZooming) {
        _cameraZoomTween.Kill();
        replaced = std::move(_onCameraZoomComplete);
    }
    _cameraHeight = zoom.CameraLensSize;
    _onCameraZoomComplete = zoom.OnCompleteCallback;
    _isCameraZooming = true;
    _cameraZoomTween =
        Tween::Value(LensSize(), zoom.CameraLensSize, zoom.ZoomDuration, [this](float size) { SetLensSize(size); })
            .OnComplete([this] {
                _isCameraZooming = false;
                if (auto callback = std::exchange(_onCameraZoomComplete, {})) callback();
            })
            .Play(*this);
    if (replaced) replaced();
}

void CameraTouchInput::SetLensSize(float size) {
    if (auto* lens = Object().GetComponent<VirtualCamera>()) lens->OrthographicSize = size;
}

float CameraTouchInput::LensSize() const {
    const auto* lens = Object().GetComponent<VirtualCamera>();
    return lens ? lens->OrthographicSize : StartingCameraHeight;
}

} // namespace vallowyn
