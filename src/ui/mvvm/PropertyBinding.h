#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "ui/mvvm/ViewBinding.h"

namespace vallowyn {

class Label;

// The part of a property binding that does not depend on its value's type. Name it as the base in a field table.
class PropertyBindingBase : public ViewBinding {
public:
    static void Describe(Fields<PropertyBindingBase>& fields);

    bool CanBeNull = false;
    bool SuppressFirstUpdate = false;

protected:
    BindingOptions Options() const { return {.SuppressFirstUpdate = SuppressFirstUpdate, .CanBeNull = CanBeNull}; }
};

// A binding that shows one value: when the view binds, and inside every later write that notifies.
//
//     class BadgeBinding final : public PropertyBinding<int> {
//         void PropertyUpdated(int count) override { Object().SetActive(count > 0); }
//     };
template <class T>
class PropertyBinding : public PropertyBindingBase {
public:
    // Flags, numbers and enums come by value, and everything else by reference.
    using Parameter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

    void Bind(BindingSet& set) override { set.Value(Path, this, &PropertyBinding::PropertyUpdated, Options()); }

protected:
    virtual void PropertyUpdated(Parameter value) = 0;
};

// A binding that puts its value, as text, on the label of its own object. An absent value changes nothing.
class TextBindingBase : public PropertyBinding<std::optional<std::string>> {
public:
    static void Describe(Fields<TextBindingBase>& fields);

    // For the derived bindings that wrap their text in another.
    std::string Format = "{0}";

protected:
    void OnCreated() override;
    virtual void Set(const std::string& text);

private:
    void PropertyUpdated(const std::optional<std::string>& text) final;

    Handle<Label> _label;
};

} // namespace vallowyn
