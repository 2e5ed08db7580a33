/*
 * Connects text fields, sliders and dropdowns to the properties and commands of a view model. Each
 * Bind hands paths to the BindingSet together with either a callback that changes the control or
 * an event that the control sets off. Sliders and dropdowns add bounds and options to the two-way
 * link that ControlBinding makes for the value itself.
 */
#include "ui/bindings/ControlBindings.h"

#include "ui/widgets/DropdownViewModels.h"

namespace vallowyn {
namespace {

DropdownOption OptionOf(const DropdownValueViewModel& item) {
    return {item.Option.Value()};
}

DropdownOption OptionOf(const DropdownValueWithIconViewModel& item) {
    return {item.Option.Value(), item.Icon};
}

} // namespace

void InputFieldFocusBinding::Describe(Fields<InputFieldFocusBinding>& fields) {
    fields.Base<ViewBinding>().Field("lostPath", &InputFieldFocusBinding::LostPath);
}

void InputFieldFocusBinding::Bind(BindingSet& set) {
    const TextField& field = Own<TextField>();
    set.Command(Path, field.FocusGained);
    set.Command(LostPath, field.FocusLost);
}

void InputFieldSubmitBinding::Bind(BindingSet& set) {
    set.Command(Path, _submitted);
}

// The submitted text is dropped here, because the command behind _submitted takes no argument.
void InputFieldSubmitBinding::OnCreated() {
    Own<TextField>().Submitted.Subscribe(*this, [this](const std::string&) { _submitted.Raise(); });
}

void SliderBinding::Describe(Fields<SliderBinding>& fields) {
    fields.Base<TargetBinding>()
        .Field("bindMin", &SliderBinding::MinValuePath)
        .Field("bindMax", &SliderBinding::MaxValuePath);
}

void SliderBinding::Bind(BindingSet& set) {
    set.Value<float>(MinValuePath, [this](float min) { SetBound(&Slider::SetMinValue, min); });
    set.Value<float>(MaxValuePath, [this](float max) { SetBound(&Slider::SetMaxValue, max); });
    ControlBinding::Bind(set);
}

void SliderBinding::Show(Slider& slider, float value) {
    // Keeps the value as the property gave it, not as the slider may have limited it, for SetBound
    // to use later.
    _value = value;
    slider.SetValue(value);
}

// A view model may write its value before its bounds, so the value that the old bounds cut short is shown again.
void SliderBinding::SetBound(void (Slider::*set)(float), float bound) {
    if (!Target) return;
    (Target.Get()->*set)(bound);
    // With a maximum of 10, a value of 50 is cut to 10; once the maximum becomes 100, this line
    // brings back 50. Until a first value has been shown, _value is empty and a bound changes
    // nothing else.
    if (_value) Target->SetValue(*_value);
}

void DropdownBinding::Describe(Fields<DropdownBinding>& fields) {
    fields.Base<TargetBinding>().Field("bindOptions", &DropdownBinding::PathToOptions);
}

// This order is fixed for derived classes, which choose only the item type, through BindOptions.
void DropdownBinding::Bind(BindingSet& set) {
    ControlBinding::Bind(set);
    BindOptions(set);
}

// The kind of change is ignored and the whole option list is built anew each time. OptionOf is
// chosen by the item type, and an element of another type adds no entry.
template <class Option>
void DropdownBinding::BindOptionsOf(BindingSet& set) {
    set.List<Option>(PathToOptions, [this](ValueRef list, ListChange) {
        if (!list || !Target) return;
        std::vector<DropdownOption> options;
        for (std::size_t index = 0; index < list.Size(); ++index)
            if (const auto* item = list.ElementAt(index).As<Option>()) options.push_back(OptionOf(*item));
        Target->SetOptions(std::move(options));
    });
}

void DropdownBinding::BindOptions(BindingSet& set) {
    BindOptionsOf<DropdownValueViewModel>(set);
}

void DropdownWithImageOptionsBinding::BindOptions(BindingSet& set) {
    BindOptionsOf<DropdownValueWithIconViewModel>(set);
}

} // namespace vallowyn
