#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Scope.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

// A number range that the console keeps a value within.
struct OptionRange {
    double Minimum = 0;
    double Maximum = 0;
};

// One option of a container as the console shows it: a button for a command, a field for a value.
struct OptionInfo {
    std::string_view Name;
    std::string_view Category; // empty for none
    bool IsButton = false;
    bool IsReadOnly = false; // a value with no setter
    std::optional<OptionRange> Range;
};

using OptionLayout = std::vector<OptionInfo>;

// What a tab of the debug console offers, in the order of its description. Its members are reached through its field
// table, so the console needs no code of its own for any tab.
//
// A container may refuse: then the console neither shows it nor runs or changes anything of it.
class OptionContainer : public Scope {
public:
    ~OptionContainer() override = default;

    virtual std::string_view Title() const = 0;
    virtual bool IsAllowed() const { return true; }
    virtual const OptionLayout& Options() const = 0;

    const OptionInfo* FindOption(std::string_view name) const;

    // The text of a value; nothing for a button, an unknown name or a refused container.
    std::optional<std::string> ValueText(std::string_view name) const;
    // What kind of value an option holds; null for buttons and unknown names.
    const TypeInfo* ValueType(std::string_view name) const;

    // Each answers whether it did it. A number outside the option's range is brought within it.
    bool SetValueText(std::string_view name, std::string_view text);
    bool Press(std::string_view name);

protected:
    virtual Member FindMember(std::string_view name) = 0;
    Member FindMember(std::string_view name) const { return const_cast<OptionContainer*>(this)->FindMember(name); }
    // Says why nothing happens. By default the refusal is silent.
    virtual void OnRefused(std::string_view name) const;
};

// Describes the options of T once: its field table and its layout come from the same calls.
//
//     void DeveloperOptionsTab::DescribeOptions(OptionFields<DeveloperOptionsTab>& options) {
//         options.Category("Node").Button("ProgressNode", &DeveloperOptionsTab::ProgressNode)
//             .Value("NodeLevel", &DeveloperOptionsTab::NodeLevel).Range(0, 99);
//     }
template <class T>
class OptionFields {
public:
    OptionFields(Fields<T>& fields, OptionLayout& layout) : _fields(fields), _layout(layout) {}

    // For the options after it; the empty label for none.
    OptionFields& Category(const char* label) {
        _category = label;
        return *this;
    }

    template <class Method>
    OptionFields& Button(const char* name, Method method) {
        _fields.Command(name, method);
        return Add(name, /*isButton=*/true, /*isReadOnly=*/false);
    }

    template <class Held, class Owner>
    OptionFields& Value(const char* name, Held Owner::* member) {
        _fields.Property(name, member);
        return Add(name, false, false);
    }

    // A value that the console shows and cannot change.
    template <class Method>
    OptionFields& Shown(const char* name, Method getter) {
        _fields.Getter(name, getter);
        return Add(name, false, true);
    }

    template <class GetMethod, class SetMethod>
    OptionFields& Accessor(const char* name, GetMethod getter, SetMethod setter) {
        _fields.Accessor(name, getter, setter);
        return Add(name, false, false);
    }

    // For the option before it.
    OptionFields& Range(double minimum, double maximum) {
        _layout.back().Range = OptionRange{minimum, maximum};
        return *this;
    }

    // For T::Describe, which serves the field table.
    static void Describe(Fields<T>& fields) {
        OptionLayout unused;
        OptionFields options(fields, unused);
        T::DescribeOptions(options);
    }

    static const OptionLayout& Layout() {
        static const OptionLayout layout = [] {
            FieldTable unused;
            Fields<T> fields(unused);
            OptionLayout built;
            OptionFields options(fields, built);
            T::DescribeOptions(options);
            return built;
        }();
        return layout;
    }

private:
    OptionFields& Add(const char* name, bool isButton, bool isReadOnly) {
        _layout.push_back({.Name = name, .Category = _category, .IsButton = isButton, .IsReadOnly = isReadOnly});
        return *this;
    }

    Fields<T>& _fields;
    OptionLayout& _layout;
    std::string_view _category;
};

// The base of a container of the type T, which has
//     static void DescribeOptions(OptionFields<T>&);
//     static void Describe(Fields<T>& fields) { OptionFields<T>::Describe(fields); }
template <class T>
class OptionContainerOf : public OptionContainer {
public:
    const OptionLayout& Options() const final { return OptionFields<T>::Layout(); }

protected:
    using OptionContainer::FindMember;
    Member FindMember(std::string_view name) final {
        const FieldInfo* field = TypeOf<T>().Table().Find(name);
        return field ? Member(*field, static_cast<T*>(this)) : Member();
    }
};

} // namespace vallowyn
