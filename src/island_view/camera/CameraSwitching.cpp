/*
 * Turns messages and view-model flags into camera changes on the island. The command publishes a
 * switch request and waits, the switcher answers by setting a priority, an animator trigger and
 * perhaps a new camera position, and two smaller components only turn a camera on or off.
 */
#include "island_view/camera/CameraSwitching.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

void CameraSwitcherCommand::OnExecute() {
    MessageBroker::Default().Publish(_cameraSwitcherEvent);
    // The division is in floating point, so 1500 milliseconds wait 1.5 seconds and not 1.
    After(*this, _durationInMillisecondsTillComplete / 1000.0, [this] { Succeed(); });
}

void IdleCameraSwitcher::Describe(Fields<IdleCameraSwitcher>& fields) {
    fields.Field("defaultVirtualCamera", &IdleCameraSwitcher::_defaultVirtualCamera)
        .Field("quennowCameraAnchor", &IdleCameraSwitcher::_quennowCameraAnchor)
        .Field("playerLevelOneCameraAnchor", &IdleCameraSwitcher::_playerLevelOneCameraAnchor);
}

void IdleCameraSwitcher::OnCreated() {
    _animator = Object().GetComponent<Animator>();
    _stateDrivenCamera = Object().GetComponent<StateDrivenCamera>();
    // Starts at the priority that a return to the default camera also sets.
    if (_stateDrivenCamera) _stateDrivenCamera->Priority = 0;
    MessageBroker::Default().Subscribe<CameraSwitcherEvent>(*this, [this](const auto& request) { Switch(request); });
}

// The great tree wins over a sector when both are asked for.
void IdleCameraSwitcher::Switch(const CameraSwitcherEvent& request) {
    // Set before the early returns below, so a request that only asks to return still takes
    // effect.
    if (_stateDrivenCamera) _stateDrivenCamera->Priority = request.ShouldReturnToDefaultCamera ? 0 : FocusedPriority;
    if (request.ShouldFocusOnQuennow) {
        if (_animator) {
            // Clears a sector trigger still pending, so it cannot pull the animator away from the
            // tree afterwards.
            _animator->ResetTrigger(SectorFocusTrigger);
            _animator->SetTrigger(QuennowFocusTrigger);
        }
        return;
    }
    if (!request.ShouldFocusOnSector) return;
    if (_animator) {
        // The sector number goes in before the trigger, so it is current when the animator reacts.
        _animator->SetInteger(FocusSectorParameter, request.FocusSector);
        _animator->SetTrigger(SectorFocusTrigger);
    }
    // Level 1 has an anchor of its own; every other level uses the tree's.
    const Handle<GameObject>& anchor = request.PlayerLevel == 1 ? _playerLevelOneCameraAnchor : _quennowCameraAnchor;
    if (_defaultVirtualCamera && anchor) {
        // Only the position comes from the anchor; the camera keeps its own rotation.
        _defaultVirtualCamera->ForcePosition(anchor->Position(), _defaultVirtualCamera->Object().Rotation());
    }
}

void EnableCameraOnFocusTargetListener::Describe(Fields<EnableCameraOnFocusTargetListener>& fields) {
    fields.Field("enabledList", &EnableCameraOnFocusTargetListener::EnabledList);
}

void EnableCameraOnFocusTargetListener::OnCreated() {
    MessageBroker::Default().Subscribe<NavigationContextChange>(*this, [this](const NavigationContextChange& change) {
        auto* camera = Object().GetComponent<Camera>();
        // A layer missing from the list switches the camera off, so an empty list keeps it off
        // after any change.
        if (camera) camera->SetEnabled(std::ranges::find(EnabledList, change.Target) != EnabledList.end());
    });
}

void SetEnableCameraBinding::Describe(Fields<SetEnableCameraBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("target", &SetEnableCameraBinding::_target)
        .Field("inverted", &SetEnableCameraBinding::_inverted);
}

void SetEnableCameraBinding::PropertyUpdated(bool value) {
    // When inverted, a true flag switches the camera off. Without a target nothing happens.
    if (_target) _target->SetEnabled(_inverted ? !value : value);
}

} // namespace vallowyn
