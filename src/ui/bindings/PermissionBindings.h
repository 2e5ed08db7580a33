#pragma once

#include <string>
#include <vector>

#include "contracts/progression/Feature.h"
#include "engine/controls/Button.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class IPermissionService;

// The base of the bindings that follow one feature. They are bound to the list of the permissions held, and ask the
// permission service again at each of its updates: the list itself is not read. Without a service, as before sign-in,
// the feature counts as not held.
class PermissionBinding : public PropertyBinding<std::vector<std::string>> {
public:
    static void Describe(Fields<PermissionBinding>& fields);

    vallowyn::Feature Feature = vallowyn::Feature::Merge;
    bool Inverted = false;

protected:
    void OnCreated() override;
    virtual void Apply(bool isOn) = 0;

private:
    void PropertyUpdated(const std::vector<std::string>& held) final;

    const IPermissionService* _permissions = nullptr;
};

// Lets its own button be used while the player holds the feature.
class ButtonInteractablePermissionBinding final : public PermissionBinding {
private:
    void OnCreated() override;
    void Apply(bool isOn) override;

    Handle<Button> _button;
};

// Shows its target while the player holds the feature.
class SetActiveSceneObjectPermissionBinding final : public PermissionBinding {
public:
    static void Describe(Fields<SetActiveSceneObjectPermissionBinding>& fields);

    Handle<GameObject> Target;

private:
    void Apply(bool isOn) override;
};

} // namespace vallowyn
