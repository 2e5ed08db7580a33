#pragma once

#include <vector>

#include "engine/controls/Control.h"

namespace vallowyn {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    static void Describe(Fields<ToggleGroup>& fields);

    // Whether a tap may switch off the one that is on.
    bool AllowsSwitchOff = false;

private:
    friend class Toggle;

    std::vector<Handle<Toggle>> _members;
};

// A control that each tap switches on or off. Unless it was given a group, it joins that of its parent.
class Toggle final : public Control {
public:
    static void Describe(Fields<Toggle>& fields);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetGroup(Handle<ToggleGroup> group);

    // Each is active only in its state.
    Handle<GameObject> OnLook;
    Handle<GameObject> OffLook;

    Event<bool> ValueChanged;

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnCreated() override;
    void SwitchOffOthers();
    void ShowState();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

} // namespace vallowyn
