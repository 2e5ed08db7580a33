#include "island_view/camera/CameraTouchInput.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/quaternion.hpp>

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
#include "engine/canvas/Canvas.h"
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
        .Field("cameraHeightMax", &CameraTouchInput::CameraHeightMax)
        .Field("wideFrame", &CameraTouchInput::WideFrame)
        .Field("frameBelow", &CameraTouchInput::FrameBelow)
        .Field("frameAbove", &CameraTouchInput::FrameAbove);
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
    FrameOpening();
    if (CanSteer()) Glide();
}

CameraTouchInput::Framing CameraTouchInput::Current() const {
    return {PositionBody ? PositionBody->LocalPosition() : glm::vec3(0), LensSize()};
}

// The opening framing lasts until something moves the camera: a finger, a glide, a forced pan or zoom. From then on
// the camera is the player's, and a resize leaves it where it is.
void CameraTouchInput::FrameOpening() {
    if (!PositionBody) return;
    if (!_sceneFraming) _sceneFraming = _openingFraming = Current();
    if (!_openingFraming) return;
    if (_isCameraPanning || _isCameraZooming || _cameraVelocity != glm::vec2(0) || Current() != *_openingFraming) {
        _openingFraming.reset();
        return;
    }
    const std::optional<Framing> wanted = FitWideFrame();
    if (!wanted || *wanted == *_openingFraming) return;
    PositionBody->SetLocalPosition(wanted->At);
    SetLensSize(wanted->Lens);
    _cameraHeight = wanted->Lens;
    _openingFraming = wanted;
}

// None while the bars are not laid out or hidden, as under a form: the framing waits for them.
std::optional<CameraTouchInput::Framing> CameraTouchInput::FitWideFrame() const {
    const Framing scene = *_sceneFraming;
    // Another map, such as an event's islet, opens as the scene does.
    const GameObject* map = WideFrame ? WideFrame->Object().Parent() : nullptr;
    if (!map || !map->IsActiveInHierarchy()) return scene;
    if (!FrameBelow || !FrameAbove || !IsShown(*FrameBelow) || !IsShown(*FrameAbove)) return std::nullopt;
    const std::optional<Rect> top = ScreenBounds(*FrameBelow);
    const std::optional<Rect> foot = ScreenBounds(*FrameAbove);
    if (!top || !foot || top->IsEmpty() || foot->IsEmpty()) return std::nullopt;
    const float roomLow = foot->Max.y;
    const float roomHigh = top->Min.y;
    if (roomHigh <= roomLow) return scene;

    // The box's corners as the camera sees them from the scene's starting point, in world units from its axis; the
    // screen shows a lens's worth of them on either side of its middle.
    const glm::vec2 middle = GetEngine().GetScreen().Size() / 2.f;
    const glm::quat toView = glm::inverse(Object().Rotation());
    const glm::vec3 eye = Object().Position() - PositionBody->Position() + scene.At;
    const glm::vec3 centre = WideFrame->Object().Position() + WideFrame->Center;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 side((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const glm::vec2 seen(toView * (centre + WideFrame->Size * 0.5f * side - eye));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    const float fit = middle.y * (high.y - low.y) / (roomHigh - roomLow);
    const float lens = std::clamp(std::max(scene.Lens, fit), CameraHeightMin, CameraHeightMax);
    // A window too narrow for the whole box at that lens, such as a phone's, is panned over from the scene's start.
    if (high.x - low.x > 2 * lens * middle.x / middle.y) return scene;

    // Moving the body by d moves what the camera sees by the opposite of d seen from the camera: find the d on the
    // ground that brings the box's middle to the middle of the room.
    const glm::vec2 roomMiddle(0, ((roomHigh + roomLow) / 2 - middle.y) * lens / middle.y);
    const glm::vec2 shift = (low + high) / 2.f - roomMiddle;
    const glm::vec2 alongX(toView * glm::vec3(1, 0, 0));
    const glm::vec2 alongZ(toView * glm::vec3(0, 0, 1));
    const float determinant = alongX.x * alongZ.y - alongZ.x * alongX.y;
    if (std::abs(determinant) < 1e-6f) return scene;
    const float dx = (shift.x * alongZ.y - alongZ.x * shift.y) / determinant;
    const float dz = (alongX.x * shift.y - shift.x * alongX.y) / determinant;
    return Framing{scene.At + glm::vec3(dx, 0, dz), lens};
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
