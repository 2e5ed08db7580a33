#pragma once

#include <deque>
#include <list>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "base/reflect/Enum.h"
#include "base/reflect/TextForm.h"
#include "base/reflect/TypeInfo.h"

namespace vallowyn {

template <class T>
class Fields;
template <class T>
class ModelProperty;
template <class T>
class ViewProperty;
template <class T>
class ObservableList;
class Member;
class Trigger;

// A value cannot be read from a text, or is not of the type that is asked for.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
constexpr const TypeInfo& TypeOf();

// Lets a reader of texts handle some types itself, such as references to other objects. Answers whether it did.
using TextHook = std::function<bool(ValueRef target, std::string_view text)>;

// Points at a value of any type, or at nothing. It owns nothing, and like a span it does not pass on its constness.
class ValueRef {
public:
    ValueRef() = default;
    ValueRef(const void* address, const TypeInfo& type) : _address(const_cast<void*>(address)), _type(&type) {}

    template <class T>
    static ValueRef Of(const T& value) {
        return {std::addressof(value), TypeOf<T>()};
    }

    explicit operator bool() const { return _address != nullptr; }
    void* Address() const { return _address; }
    const TypeInfo& Type() const { return *_type; }

    // What observables, optionals and pointers finally hold, as its most derived described type; nothing when one of
    // them is empty.
    ValueRef Resolve() const;

    // The value if it is a T, holds one or has T as a described base; otherwise null.
    template <class T>
    T* As() const {
        return static_cast<T*>(Cast(TypeOf<std::remove_const_t<T>>()));
    }

    // A copy as a T, or nothing when the types do not convert. Beyond As, numbers, flags and enums convert to each
    // other, whatever has a text converts to a string, and what is absent converts to an empty string or nullable.
    template <class T>
    std::optional<T> To() const;

    // Stores a value, converted as by To. An observable is set, and so tells its listeners. Throws ValueError.
    template <class T>
    void Set(const T& value) const {
        Store(Of(value), [&](ValueRef same) { *same.As<T>() = value; });
    }

    // The event of a property or a trigger, and that of an observable list; null for other types.
    const Event<>* Changed() const;
    const Event<ListChange>* ListChanged() const;

    // The number of elements of the resolved list or map, or 0.
    std::size_t Size() const;
    // An element of the resolved vector; nothing when there is no such element.
    ValueRef ElementAt(std::size_t index) const;

    // A member of the resolved record: by its exact name, or else ignoring case.
    Member Find(std::string_view name) const;

    // The text of a flag, number, string, enum or type with a text form; nothing for other types and absent values.
    std::optional<std::string> Text() const;

    // Sets the value from a text, as in an attribute of a template. Lists are "a, b", maps are "a: 1, b: 2", and a text
    // that starts with a bracket or a brace is JSON. The empty text empties a nullable. Throws ValueError.
    void SetFromText(std::string_view text, const TextHook& hook = {}) const;

private:
    void* Cast(const TypeInfo& wanted) const;
    bool ConvertInto(ValueRef target) const;
    void Store(ValueRef source, const ValueVisitor& assign) const;
    std::shared_ptr<const void> Owner() const;

    void* _address = nullptr;
    const TypeInfo* _type = nullptr;
};

namespace reflect_detail {

template <class T, template <class...> class Template>
inline constexpr bool IsA = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool IsA<Template<Arguments...>, Template> = true;

template <class T>
concept HasOwnTextForm = requires(const T& value) {
    value.ToText();
    T::FromText(std::string_view());
};
template <class T>
concept HasOutsideTextForm = requires { sizeof(TextForm<T>); };
template <class T>
concept HasJsonForm = requires { &T::ToJsonValue, &T::FromJsonValue; };
// The class whose Describe a type has, which is a base where the type adds none of its own.
template <class T>
T* DescribedBy(void (*describe)(Fields<T>&));
template <class T>
concept HasDescribe = requires { DescribedBy(&T::Describe); };
template <class T>
concept IsObservableList = std::is_base_of_v<ObservableList<typename T::ValueType>, T>;
template <class T>
concept IsMap = requires { typename T::mapped_type; };
template <class T>
concept IsSequence = IsA<T, std::vector> || IsA<T, std::deque> || IsA<T, std::list>;
template <class T>
concept IsSet = !IsMap<T> && requires { typename T::key_type; };
template <class T>
concept CanBeAdded = std::is_default_constructible_v<T> && std::is_move_assignable_v<T>;

// Defined in Fields.h.
template <class T>
const FieldTable& TableOf();

template <class T>
T& At(const void* address) {
    return *static_cast<T*>(const_cast<void*>(address));
}

template <class T, class Number>
constexpr void DescribeInteger(TypeInfo& info) {
    info.Kind = TypeKind::Integer;
    info.GetInteger = [](const void* self) { return static_cast<std::int64_t>(At<T>(self)); };
    info.SetInteger = [](void* self, std::int64_t number) {
        const bool fits = static_cast<std::int64_t>(static_cast<Number>(number)) == number;
        if (fits) At<T>(self) = static_cast<T>(number);
        return fits;
    };
}

template <class T, class Element>
constexpr void DescribeNullable(TypeInfo& info) {
    using Plain = std::remove_const_t<Element>;
    info.Kind = TypeKind::Nullable;
    info.Element = &TypeOf<Plain>();
    info.Clear = [](void* self) { At<T>(self).reset(); };
    info.Content = [](const void* self) -> void* { return At<T>(self) ? const_cast<Plain*>(&*At<T>(self)) : nullptr; };
    if constexpr (IsA<T, std::shared_ptr>) {
        info.Share = [](const void* self) -> std::shared_ptr<const void> { return At<T>(self); };
    }
    // A pointer with a deleter of its own is made in its own way.
    constexpr bool isPlainPointer = IsA<T, std::shared_ptr> || std::is_same_v<T, std::unique_ptr<Element>>;
    if constexpr (std::is_default_constructible_v<Plain> && (IsA<T, std::optional> || isPlainPointer)) {
        info.MakeContent = [](void* self) -> void* {
            T& nullable = At<T>(self);
            if constexpr (IsA<T, std::optional>) {
                if (!nullable) nullable.emplace();
            } else if (!nullable || std::is_const_v<Element>) {
                nullable = T(new Plain());
            }
            return const_cast<Plain*>(&*nullable);
        };
    }
}

template <class T, class Element>
constexpr void DescribeCollection(TypeInfo& info, TypeKind kind) {
    info.Kind = kind;
    info.Element = &TypeOf<Element>();
    info.Clear = [](void* self) { At<T>(self).clear(); };
    info.Size = [](const void* self) { return At<T>(self).size(); };
}

template <class T, class Element>
constexpr void DescribeList(TypeInfo& info) {
    DescribeCollection<T, Element>(info, TypeKind::List);
    info.ForEachElement = [](const void* self, const ValueVisitor& visit) {
        for (const Element& element : At<const T>(self)) visit(ValueRef::Of(element));
    };
    if constexpr (std::is_same_v<T, std::vector<Element>> && !std::is_same_v<Element, bool>) {
        info.ElementAt = [](const void* self, std::size_t index) -> void* { return &At<T>(self)[index]; };
    }
    if constexpr (CanBeAdded<Element>) {
        info.AddElement = [](void* self, const ValueVisitor& fill) {
            auto element = Element();
            fill(ValueRef::Of(element));
            if constexpr (IsSet<T>) {
                At<T>(self).insert(std::move(element));
            } else {
                At<T>(self).push_back(std::move(element));
            }
        };
    }
}

template <class T, class Key, class Element>
constexpr void DescribeMap(TypeInfo& info) {
    DescribeCollection<T, Element>(info, TypeKind::Map);
    info.ForEachEntry = [](const void* self, const EntryVisitor& visit) {
        for (const auto& entry : At<const T>(self)) visit(ValueRef::Of(entry.first), ValueRef::Of(entry.second));
    };
    if constexpr (CanBeAdded<Key> && CanBeAdded<Element>) {
        info.AddEntry = [](void* self, const EntryVisitor& fill) {
            auto key = Key();
            auto element = Element();
            fill(ValueRef::Of(key), ValueRef::Of(element));
            At<T>(self).insert_or_assign(key, std::move(element));
        };
    }
}

template <class T, class Value>
constexpr void DescribeProperty(TypeInfo& info) {
    info.Kind = TypeKind::Observable;
    info.Element = &TypeOf<Value>();
    info.Content = [](const void* self) -> void* { return const_cast<Value*>(&At<T>(self).Value()); };
    info.Changed = [](const void* self) { return &At<T>(self).Changed(); };
    info.Edit = [](void* self, const ValueVisitor& change) {
        Value value = At<T>(self).Value();
        change(ValueRef::Of(value));
        At<T>(self).Set(std::move(value));
    };
}

template <class T, class Items>
constexpr void DescribeObservableList(TypeInfo& info) {
    info.Kind = TypeKind::Observable;
    info.Element = &TypeOf<Items>();
    info.Content = [](const void* self) -> void* { return const_cast<Items*>(&At<T>(self).Items()); };
    info.ListChanged = [](const void* self) { return &At<T>(self).Changed(); };
    if constexpr (std::is_copy_constructible_v<typename Items::value_type>) {
        info.Edit = [](void* self, const ValueVisitor& change) {
            Items items = At<T>(self).Items();
            change(ValueRef::Of(items));
            At<T>(self).Reset(std::move(items));
        };
    }
}

// A class may have several forms. For JSON, its own JSON form goes before its fields, and those before its text.
template <class T>
constexpr void DescribeClass(TypeInfo& info) {
    if constexpr (HasOwnTextForm<T>) {
        info.Kind = TypeKind::Text;
        info.ToText = [](const void* self) { return std::string(At<const T>(self).ToText()); };
        info.FromText = [](void* self, std::string_view text) { At<T>(self) = T::FromText(text); };
    } else if constexpr (HasOutsideTextForm<T>) {
        info.Kind = TypeKind::Text;
        info.ToText = [](const void* self) { return TextForm<T>::ToText(At<T>(self)); };
        info.FromText = [](void* self, std::string_view text) { At<T>(self) = TextForm<T>::FromText(text); };
    }
    if constexpr (HasDescribe<T>) {
        info.Kind = TypeKind::Record;
        info.Table = &TableOf<T>;
        info.IsPlainValue = std::is_trivially_copyable_v<T>;
    }
    if constexpr (HasJsonForm<T>) {
        info.Kind = TypeKind::Custom;
        info.ToJson = [](const void* self, JsonValue& json) { json = At<const T>(self).ToJsonValue(); };
        info.FromJson = [](void* self, const JsonValue& json) { At<T>(self) = T::FromJsonValue(json); };
    }
    if constexpr (std::is_polymorphic_v<T>) {
        info.MostDerived = [](void* self, const std::type_info*& id) {
            T& object = At<T>(self);
            id = &typeid(object);
            return dynamic_cast<void*>(&object);
        };
    }
}

template <class T>
constexpr TypeInfo MakeTypeInfo() {
    // A type that is only declared here and complete elsewhere would be described in two ways.
    static_assert(sizeof(T) > 0, "Include the header of every type that a field table refers to.");
    TypeInfo info{.Id = &typeid(T)};
    if constexpr (std::is_same_v<T, bool>) {
        info.Kind = TypeKind::Bool;
    } else if constexpr (std::is_same_v<T, float>) {
        info.Kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        info.Kind = TypeKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        info.Kind = TypeKind::String;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        info.Kind = TypeKind::Json;
    } else if constexpr (std::is_integral_v<T>) {
        DescribeInteger<T, T>(info);
    } else if constexpr (NamedEnum<T>) {
        DescribeInteger<T, int>(info);
        info.Kind = TypeKind::Enum;
        info.Names = &EnumTableOf<T>;
    } else if constexpr (std::is_enum_v<T>) {
        DescribeInteger<T, std::underlying_type_t<T>>(info);
    } else if constexpr (IsA<T, std::optional>) {
        DescribeNullable<T, typename T::value_type>(info);
    } else if constexpr (IsA<T, std::shared_ptr> || IsA<T, std::unique_ptr>) {
        DescribeNullable<T, typename T::element_type>(info);
    } else if constexpr (IsA<T, ViewProperty> || IsA<T, ModelProperty>) {
        DescribeProperty<T, typename T::ValueType>(info);
    } else if constexpr (IsObservableList<T>) {
        DescribeObservableList<T, std::vector<typename T::ValueType>>(info);
    } else if constexpr (std::is_same_v<T, Trigger> || std::is_same_v<T, Event<>>) {
        info.Kind = TypeKind::Trigger;
        info.Changed = [](const void* self) -> const Event<>* { return &At<T>(self); };
    } else if constexpr (IsMap<T>) {
        DescribeMap<T, typename T::key_type, typename T::mapped_type>(info);
    } else if constexpr (IsSequence<T> || IsSet<T>) {
        DescribeList<T, typename T::value_type>(info);
    } else {
        DescribeClass<T>(info);
    }
    return info;
}

template <class T>
inline constexpr TypeInfo InfoOf = MakeTypeInfo<T>();

} // namespace reflect_detail

template <class T>
constexpr const TypeInfo& TypeOf() {
    return reflect_detail::InfoOf<T>;
}

template <class T>
std::optional<T> ValueRef::To() const {
    if (const T* same = As<T>()) return std::optional<T>(std::in_place, *same);

    if constexpr (reflect_detail::IsA<T, std::shared_ptr>) {
        if (!Resolve()) return T();
        auto* content = As<typename T::element_type>();
        if (const auto owner = Owner(); owner && content) return T(owner, content);
    } else if constexpr (reflect_detail::IsA<T, std::optional>) {
        if (!Resolve()) return std::optional<T>(std::in_place);
        if (T content = To<typename T::value_type>()) return std::optional<T>(std::in_place, std::move(content));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        if (T converted{}; ConvertInto(Of(converted))) return converted;
    }
    return std::nullopt;
}

} // namespace vallowyn
