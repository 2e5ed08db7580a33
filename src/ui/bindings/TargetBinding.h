#pragma once

#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// A binding that shows its value on one component: the one that `target` names, or else that of its own object.
template <class TargetType, class T>
class TargetBinding : public PropertyBinding<T> {
public:
    using Parameter = typename PropertyBinding<T>::Parameter;

    static void Describe(Fields<TargetBinding>& fields) {
        fields.template Base<PropertyBindingBase>().Field("target", &TargetBinding::Target);
    }

    Handle<TargetType> Target;

protected:
    // Runs once the target is known, before any value.
    virtual void Prepare(TargetType& /*target*/) {}
    virtual void Show(TargetType& target, Parameter value) = 0;

    void PropertyUpdated(Parameter value) final {
        if (Target) Show(*Target, value);
    }

private:
    void OnCreated() final {
        if (!Target) Target = this->template Own<TargetType>();
        Prepare(*Target);
    }
};

} // namespace vallowyn
