#pragma once

#include <string>
#include <vector>

#include "contracts/ui/NavigationEvents.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ComponentRegistry;

// The base of the bindings that activate one object, or with `inverted` deactivate it, when their value passes a test.
template <class T>
class ActivationBinding : public PropertyBinding<T> {
public:
    static void Describe(Fields<ActivationBinding>& fields) {
        fields.template Base<PropertyBindingBase>()
            .Field("target", &ActivationBinding::Target)
            .Field("inverted", &ActivationBinding::Inverted);
    }

    Handle<GameObject> Target;
    bool Inverted = false;

protected:
    void Switch(bool passes) const {
        if (Target) Target->SetActive(passes != Inverted);
    }
};

// Shows its target while a flag is set.
class SetActiveSceneObjectBinding : public ActivationBinding<bool> {
private:
    void PropertyUpdated(bool value) final { Switch(value); }
};

// Shows its target while costly effects are to be left out. It needs no path.
class SetActiveSceneObjectPerformanceModeBinding final : public SetActiveSceneObjectBinding {
private:
    void OnCreated() override;
};

// Shows its target while a text has content.
class SetActiveSceneObjectStringEmptyBinding final : public ActivationBinding<std::string> {
public:
    SetActiveSceneObjectStringEmptyBinding() { CanBeNull = true; }

private:
    void PropertyUpdated(const std::string& text) override { Switch(!text.empty()); }
};

// Shows its target while the value is a given one.
template <class T>
class ActiveWhenEqualBinding final : public ActivationBinding<T> {
public:
    static void Describe(Fields<ActiveWhenEqualBinding>& fields) {
        fields.template Base<ActivationBinding<T>>().Field("enableTargetOnFocus", &ActiveWhenEqualBinding::_wanted);
    }

private:
    void PropertyUpdated(typename PropertyBinding<T>::Parameter value) override { this->Switch(value == _wanted); }

    T _wanted{};
};

using ActiveFocusBinding = ActiveWhenEqualBinding<FocusTarget>;
using ActiveTreeStatusBinding = ActiveWhenEqualBinding<std::string>;

// Enables components of some class while a flag is set. Templates name one or a list.
template <class Target>
class SetEnabledBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<SetEnabledBinding>& fields) {
        fields.template Base<PropertyBindingBase>()
            .Field("target", &SetEnabledBinding::_targets)
            .Field("inverted", &SetEnabledBinding::_inverted);
    }

private:
    void PropertyUpdated(bool value) override {
        for (const Handle<Target>& target : _targets)
            if (target) target->SetEnabled(value != _inverted);
    }

    std::vector<Handle<Target>> _targets;
    bool _inverted = false;
};

// Sets the object at an index apart from the others of a list. An index outside the list is none of them.
class SetActiveSceneObjectIndexBinding final : public PropertyBinding<int> {
public:
    VALLOWYN_NESTED_ENUM(TargetMethod, EnableIndexDisableRest, DisableIndexEnableRest);

    SetActiveSceneObjectIndexBinding() { SuppressFirstUpdate = true; }
    static void Describe(Fields<SetActiveSceneObjectIndexBinding>& fields);

private:
    void PropertyUpdated(int index) override;

    std::vector<Handle<GameObject>> _sceneObjects;
    TargetMethod _targetMethod = TargetMethod::EnableIndexDisableRest;
};

// Shows so many of its target's children, from the first.
class AdditiveChildrenActiveSceneObjectBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<AdditiveChildrenActiveSceneObjectBinding>& fields);

private:
    void PropertyUpdated(int count) override;

    Handle<GameObject> _target;
};

// Replaces its target by a copy of the template that a path names, or by nothing.
class SceneObjectReplaceBinding final : public PropertyBinding<std::string> {
public:
    static void Describe(Fields<SceneObjectReplaceBinding>& fields);

private:
    void PropertyUpdated(const std::string& path) override;

    Handle<GameObject> _target;
    Handle<GameObject> _container; // its own object, unless the template names another
};

// Activates or deactivates its target when it is created.
class ForceSetActive final : public Component {
public:
    static void Describe(Fields<ForceSetActive>& fields);

private:
    void OnCreated() override;

    Handle<GameObject> _target;
    bool _active = true;
};

// Adds their tags, and the attribute `bindActive`.
void RegisterActivationTags(ComponentRegistry& registry);

} // namespace vallowyn
