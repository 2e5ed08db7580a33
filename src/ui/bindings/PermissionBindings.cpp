/*
 * Switches a button or an object by whether the player holds a feature. OnCreated fetches the
 * permission service, PropertyUpdated turns its answer into one flag, and the derived class acts
 * on that flag in Apply. The service is fetched only once, so OnCreated has to run before the
 * first update.
 */
#include "ui/bindings/PermissionBindings.h"

#include "contracts/progression/IPermissionService.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

void PermissionBinding::Describe(Fields<PermissionBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("feature", &PermissionBinding::Feature)
        .Field("inverted", &PermissionBinding::Inverted);
}

void PermissionBinding::OnCreated() {
    _permissions = Resolve<IPermissionService>();
}

void PermissionBinding::PropertyUpdated(const std::vector<std::string>& /*held*/) {
    // Without a service isHeld is false, so an inverted binding is then switched on.
    const bool isHeld = _permissions && _permissions->HasPermission(Feature);
    Apply(isHeld != Inverted);
}

void ButtonInteractablePermissionBinding::OnCreated() {
    // The base call fetches the service; without it the feature would count as not held.
    PermissionBinding::OnCreated();
    _button = Own<Button>();
}

void ButtonInteractablePermissionBinding::Apply(bool isOn) {
    if (_button) _button->SetInteractable(isOn);
}

void SetActiveSceneObjectPermissionBinding::Describe(Fields<SetActiveSceneObjectPermissionBinding>& fields) {
    fields.Base<PermissionBinding>().Field("target", &SetActiveSceneObjectPermissionBinding::Target);
}

void SetActiveSceneObjectPermissionBinding::Apply(bool isOn) {
    if (Target) Target->SetActive(isOn);
}

} // namespace vallowyn
