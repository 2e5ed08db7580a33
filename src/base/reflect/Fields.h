// A type lists its members once, and that table serves JSON, the attributes of templates and binding paths.
//
//     struct AnimalDefinition : StaticDataDefinition {
//         std::string Name;
//         std::vector<int> Costs;
//         static void Describe(Fields<AnimalDefinition>& fields);
//     };
//
//     void AnimalDefinition::Describe(Fields<AnimalDefinition>& fields) {
//         fields.Base<StaticDataDefinition>()
//             .Field("name", &AnimalDefinition::Name)
//             .Field("level_costs", &AnimalDefinition::Costs).Alias("LevelCosts");
//     }
//
//     void AnimalViewModel::Describe(Fields<AnimalViewModel>& fields) {
//         fields.Base<UiViewModel>()
//             .Property("Level", &AnimalViewModel::Level)
//             .Trigger("TriggerLevelUp", &AnimalViewModel::TriggerLevelUp)
//             .Command("Feed", &AnimalViewModel::Feed);
//     }
//
// Names are string literals. A member may be a flag, a number, a string, an enum, a JsonValue, a described type, or an
// optional, pointer, vector, deque, list, set, map, ModelProperty, ViewProperty or ObservableList of these. (Field
// saves an observable as its value; Property does not save it.) Any other type can still be bound, and joins JSON and
// templates by having
//     std::string ToText() const;       static T FromText(std::string_view);         (or a TextForm<T>), or
//     JsonValue ToJsonValue() const;    static T FromJsonValue(const JsonValue&);
#pragma once

#include "base/reflect/FieldTable.h"

namespace vallowyn {

namespace reflect_detail {

// Naming this variable registers the type before main starts.
template <class T>
inline const bool IsRegistered = RegisterDerivedType(TypeOf<T>());

template <class Method>
struct ParameterOf;
template <class Result, class Owner, bool NoExcept, class... Parameters>
struct ParameterOf<Result (Owner::*)(Parameters...) noexcept(NoExcept)> {
    static_assert(sizeof...(Parameters) <= 1, "A command or a setter takes one argument at most.");
    using Type = typename decltype((std::type_identity<void>(), ...,
                                    std::type_identity<std::remove_cvref_t<Parameters>>()))::type;
};
template <class Result, class Owner, bool NoExcept, class... Parameters>
struct ParameterOf<Result (Owner::*)(Parameters...) const noexcept(NoExcept)>
    : ParameterOf<Result (Owner::*)(Parameters...)> {};

} // namespace reflect_detail

// Builds the field table of T, in T::Describe.
template <class T>
class Fields {
public:
    explicit Fields(FieldTable& table) : _table(table) {}

    // Takes over the members of a base class.
    template <class Parent>
    Fields& Base() {
        Table().AddBase(TypeOf<Parent>(), [](void* object) -> void* { return static_cast<Parent*>(Self(object)); });
        return *this;
    }

    // A data member that JSON and templates set, and that can be bound.
    template <class Value, class Owner>
    Fields& Field(const char* name, Value Owner::* member) {
        return AddData(name, member, true);
    }

    // A data member that can be bound, and is no part of JSON.
    template <class Value, class Owner>
    Fields& Property(const char* name, Value Owner::* member) {
        return AddData(name, member, false);
    }

    template <class Value, class Owner>
    Fields& Trigger(const char* name, Value Owner::* member) {
        return AddData(name, member, false);
    }

    // A method with no parameter or with one. Its result is dropped.
    template <class Method>
    Fields& Command(const char* name, Method method) {
        SetCommand(Table().Add(name, FieldRole::Command, nullptr, false), method);
        return *this;
    }

    // A computed value, which is written to JSON and can be bound.
    template <class Method>
    Fields& Getter(const char* name, Method getter) {
        SetGetter(Table().Add(name, FieldRole::Accessor, nullptr, false), getter);
        return *this;
    }

    // A method that JSON and templates call with the value.
    template <class Method>
    Fields& Setter(const char* name, Method setter) {
        SetSetter(Table().Add(name, FieldRole::Accessor, nullptr, false), setter);
        return *this;
    }

    template <class GetMethod, class SetMethod>
    Fields& Accessor(const char* name, GetMethod getter, SetMethod setter) {
        Getter(name, getter);
        SetSetter(_table.Last(), setter);
        return *this;
    }

    // Calls the method each time an object has been read from JSON, after those of its bases.
    template <class Method>
    Fields& AfterRead(Method method) {
        SetCommand(Table()._afterRead, method);
        return *this;
    }

    // The options below apply to the member before them.

    // Its name in JSON, where that differs from the name that bindings use.
    Fields& Key(const char* key) {
        _table.Last().Key = key;
        return *this;
    }

    // A further name under which it is read from JSON.
    Fields& Alias(const char* alias) {
        _table.AddAlias(alias);
        return *this;
    }

    // It is written to JSON and never read back.
    Fields& WriteOnly() { return Option(&FieldInfo::IsRead, false); }
    // It is read from JSON and never written.
    Fields& ReadOnly() { return Option(&FieldInfo::IsWritten, false); }
    // It is no part of JSON.
    Fields& NotSaved() { return WriteOnly().ReadOnly(); }
    // It is written even when it is zero, false, empty or null.
    Fields& AlwaysWritten() { return Option(&FieldInfo::IsAlwaysWritten, true); }
    // When JSON leaves it out it becomes zero, false or empty, instead of keeping its initial value.
    Fields& ZeroWhenAbsent() { return Option(&FieldInfo::IsZeroWhenAbsent, true); }

    // ZeroWhenAbsent for all members so far.
    Fields& AllZeroWhenAbsent() {
        _table.ZeroAllWhenAbsent();
        return *this;
    }

private:
    static T* Self(void* object) { return static_cast<T*>(object); }

    FieldTable& Table() {
        if constexpr (std::is_polymorphic_v<T>) static_cast<void>(&reflect_detail::IsRegistered<T>);
        return _table;
    }

    Fields& Option(bool FieldInfo::* option, bool value) {
        _table.Last().*option = value;
        return *this;
    }

    template <class Value, class Owner>
    Fields& AddData(const char* name, Value Owner::* member, bool isSaved) {
        using Plain = std::remove_const_t<Value>;
        FieldInfo& field = Table().Add(name, FieldRole::Data, &TypeOf<Plain>(), isSaved);
        field.Data = reinterpret_cast<FieldInfo::AnyData>(const_cast<Plain Owner::*>(member));
        field.Locate = [](const FieldInfo& info, void* object) -> void* {
            return &(Self(object)->*reinterpret_cast<Plain Owner::*>(info.Data));
        };
        return *this;
    }

    template <class Method>
    static void SetGetter(FieldInfo& field, Method getter) {
        field.Type = &TypeOf<std::remove_cvref_t<decltype((Self(nullptr)->*getter)())>>();
        field.IsWritten = true;
        field.Getter = reinterpret_cast<FieldInfo::AnyMethod>(getter);
        field.Get = [](const FieldInfo& info, void* object, const ValueVisitor& visit) {
            visit(ValueRef::Of((Self(object)->*MethodOf<Method>(info.Getter))()));
        };
    }

    template <class Method>
    static void SetSetter(FieldInfo& field, Method setter) {
        using Parameter = typename reflect_detail::ParameterOf<Method>::Type;
        using Value = std::conditional_t<std::is_same_v<Parameter, std::string_view>, std::string, Parameter>;
        field.Type = &TypeOf<Value>();
        field.IsRead = true;
        field.Setter = reinterpret_cast<FieldInfo::AnyMethod>(setter);
        field.Set = [](const FieldInfo& info, void* object, const ValueVisitor& fill) {
            auto value = Value();
            fill(ValueRef::Of(value));
            (Self(object)->*MethodOf<Method>(info.Setter))(std::move(value));
        };
    }

    template <class Method>
    static void SetCommand(FieldInfo& field, Method method) {
        using Parameter = typename reflect_detail::ParameterOf<Method>::Type;
        field.Setter = reinterpret_cast<FieldInfo::AnyMethod>(method);
        if constexpr (std::is_void_v<Parameter>) {
            field.Invoke = [](const FieldInfo& info, void* object, ValueRef) {
                static_cast<void>((Self(object)->*MethodOf<Method>(info.Setter))());
                return true;
            };
        } else {
            using Value = std::conditional_t<std::is_same_v<Parameter, std::string_view>, std::string, Parameter>;
            field.Type = &TypeOf<Value>();
            field.Invoke = [](const FieldInfo& info, void* object, ValueRef argument) {
                std::optional<Value> value = argument.To<Value>();
                if (value) static_cast<void>((Self(object)->*MethodOf<Method>(info.Setter))(*value));
                return value.has_value();
            };
        }
    }

    template <class Method>
    static Method MethodOf(FieldInfo::AnyMethod method) {
        return reinterpret_cast<Method>(method);
    }

    FieldTable& _table;
};

template <class T>
const FieldTable& reflect_detail::TableOf() {
    static const FieldTable table = [] {
        using Described = std::remove_pointer_t<decltype(DescribedBy(&T::Describe))>;
        FieldTable built;
        Fields<T> fields(built);
        if constexpr (std::is_same_v<Described, T>) {
            T::Describe(fields);
        } else {
            fields.template Base<Described>();
        }
        return built;
    }();
    return table;
}

} // namespace vallowyn
