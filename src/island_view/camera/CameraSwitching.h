#pragma once

#include <vector>

#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"
#include "engine/motion/Animator.h"
#include "engine/world/Camera.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// Asks the island to blend to the great tree's camera or to a sector's, or back to the default one.
struct CameraSwitcherEvent {
    bool ShouldFocusOnQuennow = false;
    bool ShouldFocusOnSector = false;
    int FocusSector = 0;
    bool ShouldReturnToDefaultCamera = false;
    int PlayerLevel = 0;
};

// Publishes one switch of cameras and finishes when the caller's duration has passed; it does not watch the camera.
class CameraSwitcherCommand final : public CommandBase {
public:
    CameraSwitcherCommand(CameraSwitcherEvent cameraSwitcherEvent, int durationInMillisecondsTillComplete)
        : _durationInMillisecondsTillComplete(durationInMillisecondsTillComplete),
          _cameraSwitcherEvent(cameraSwitcherEvent) {}

private:
    void OnExecute() override;

    int _durationInMillisecondsTillComplete;
    CameraSwitcherEvent _cameraSwitcherEvent;
};

// Blends between the island's default camera and a state-driven one whose animator picks the great tree's view or a
// sector's. The state-driven camera wins by priority while it is wanted.
class IdleCameraSwitcher final : public Component {
public:
    static constexpr const char* FocusSectorParameter = "FocusSector";
    static constexpr const char* SectorFocusTrigger = "TriggerSectorFocus";
    static constexpr const char* QuennowFocusTrigger = "TriggerQuennowFocus";
    static constexpr int FocusedPriority = 100;

    static void Describe(Fields<IdleCameraSwitcher>& fields);

private:
    void OnCreated() override;
    void Switch(const CameraSwitcherEvent& request);

    Handle<VirtualCamera> _defaultVirtualCamera;
    Handle<GameObject> _quennowCameraAnchor;
    Handle<GameObject> _playerLevelOneCameraAnchor;
    Handle<Animator> _animator;
    Handle<StateDrivenCamera> _stateDrivenCamera;
};

// Switches the engine camera of its object on for the navigation layers that are listed, and off for every other.
class EnableCameraOnFocusTargetListener final : public Component {
public:
    static void Describe(Fields<EnableCameraOnFocusTargetListener>& fields);

    std::vector<FocusTarget> EnabledList;

private:
    void OnCreated() override;
};

// Switches a camera on or off with a flag of the view model.
class SetEnableCameraBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<SetEnableCameraBinding>& fields);

private:
    void PropertyUpdated(bool value) override;

    Handle<Camera> _target;
    bool _inverted = false;
};

} // namespace vallowyn
