/*
 * Switches a flag by taps or by code, and lets the toggle that was last switched on put out the
 * rest of its group. SetIsOn stores the state first, then switches off the others, shows the looks
 * and raises the event. The others thus report false before this one reports true.
 */
#include "engine/controls/Toggle.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void ToggleGroup::Describe(Fields<ToggleGroup>& fields) {
    fields.Field("allowSwitchOff", &ToggleGroup::AllowsSwitchOff);
}

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Base<Control>()
        .Accessor("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
        .Setter("group", &Toggle::SetGroup)
        .Field("onLook", &Toggle::OnLook)
        .Field("offLook", &Toggle::OffLook)
        .Field("onChange", &Toggle::ValueChanged);
}

void Toggle::OnCreated() {
    if (!_group && Object().Parent()) SetGroup(Object().Parent()->GetComponent<ToggleGroup>());
    ShowState();
}

void Toggle::SetIsOn(bool isOn) {
    if (std::exchange(_isOn, isOn) == isOn) return;
    SwitchOffOthers();
    ShowState();
    ValueChanged.Raise(isOn);
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    if (group == _group) return;
    if (_group) std::erase(_group->_members, this);
    _group = std::move(group);
    if (!_group) return;
    std::erase(_group->_members, Handle<Toggle>());
    _group->_members.emplace_back(this);
    SwitchOffOthers();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // Holds back taps alone: code can still switch off the last one through SetIsOn.
    const bool mustStayOn = _isOn && _group && !_group->AllowsSwitchOff;
    if (IsInteractable() && !mustStayOn) SetIsOn(!_isOn);
}

void Toggle::SwitchOffOthers() {
    if (!_isOn || !_group) return;
    // Runs on a copy, since listeners to the others may change the group meanwhile. The nested
    // SwitchOffOthers returns at once, as the other is already off by then.
    for (const Handle<Toggle>& other : std::vector(_group->_members))
        if (other && other != this) other->SetIsOn(false);
}

void Toggle::ShowState() {
    if (OnLook) OnLook->SetActive(_isOn);
    if (OffLook) OffLook->SetActive(!_isOn);
}

} // namespace vallowyn
