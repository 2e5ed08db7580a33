#pragma once

#include <optional>
#include <string>

#include "engine/controls/Dropdown.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "ui/bindings/TargetBinding.h"

namespace vallowyn {

// Keeps a control and a property in step, in both directions.
template <class ControlType, class T>
class ControlBinding : public TargetBinding<ControlType, T> {
public:
    void Bind(BindingSet& set) override {
        TargetBinding<ControlType, T>::Bind(set);
        set.WriteBack(this->Path, _edited);
    }

private:
    void Prepare(ControlType& control) final {
        control.ValueChanged.Subscribe(*this, [this](const T& value) { _edited.Raise(value); });
    }

    Event<T> _edited;
};

// Whether a toggle is on.
class ToggleBinding final : public ControlBinding<Toggle, bool> {
    void Show(Toggle& toggle, bool isOn) override { toggle.SetIsOn(isOn); }
};

// The text of a field, which comes back at every edit.
class InputFieldBinding final : public ControlBinding<TextField, std::string> {
    void Show(TextField& field, const std::string& text) override { field.SetText(text); }
};

using InputfieldBinding = InputFieldBinding;

// Runs its command when the field of its object takes the keyboard, and the command at `lostPath` when it gives it up.
class InputFieldFocusBinding final : public ViewBinding {
public:
    static void Describe(Fields<InputFieldFocusBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string LostPath;
};

// Runs its command when the player ends a line in the field of its object with Enter.
class InputFieldSubmitBinding final : public ViewBinding {
public:
    void Bind(BindingSet& set) override;

private:
    void OnCreated() override;

    Event<> _submitted;
};

// The value of a slider and, if wanted, its bounds.
class SliderBinding final : public ControlBinding<Slider, float> {
public:
    static void Describe(Fields<SliderBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string MinValuePath;
    std::string MaxValuePath;

private:
    void Show(Slider& slider, float value) override;
    void SetBound(void (Slider::*set)(float), float bound);

    std::optional<float> _value;
};

// A slider that only shows a value.
class SliderValueBinding final : public TargetBinding<Slider, float> {
    void Show(Slider& slider, float value) override { slider.SetValue(value); }
};

// The chosen index of a dropdown, and its options, which are a list of DropdownValueViewModel.
class DropdownBinding : public ControlBinding<Dropdown, int> {
public:
    static void Describe(Fields<DropdownBinding>& fields);

    void Bind(BindingSet& set) final;

    std::string PathToOptions;

protected:
    template <class Option>
    void BindOptionsOf(BindingSet& set);

private:
    virtual void BindOptions(BindingSet& set);
    void Show(Dropdown& dropdown, int index) final { dropdown.SetSelectedIndex(index); }
};

// The same for a list of DropdownValueWithIconViewModel.
class DropdownWithImageOptionsBinding final : public DropdownBinding {
    void BindOptions(BindingSet& set) override;
};

} // namespace vallowyn
