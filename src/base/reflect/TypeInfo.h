#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace vallowyn {

class EnumTable;
class FieldTable;
class JsonValue;
class ValueRef;
struct ListChange;
template <class... Values>
class Event;

// Is handed a value that is valid for the length of the call.
using ValueVisitor = std::function<void(ValueRef)>;
using EntryVisitor = std::function<void(ValueRef key, ValueRef value)>;

enum class TypeKind {
    Opaque, // can be passed along and recognised, but not looked into
    Bool,
    Integer,
    Float,
    Double,
    String,
    Enum,
    Json,     // JsonValue
    Text,     // has a text form
    Custom,   // converts itself to and from JSON
    Record,   // has a field table
    Nullable, // optional, shared_ptr or unique_ptr
    List,     // vector, deque, list or set
    Map,
    Observable, // ModelProperty, ViewProperty or ObservableList
    Trigger,
};

// What code that is compiled once needs to know of a C++ type. An operation is null where it does not apply.
// There is one per type, made by TypeOf, so they are compared by address.
struct TypeInfo {
    TypeKind Kind = TypeKind::Opaque;
    const std::type_info* Id = nullptr;
    const TypeInfo* Element = nullptr; // what a nullable, an observable, a list or a map holds

    // Integers and enums
    std::int64_t (*GetInteger)(const void*) = nullptr;
    bool (*SetInteger)(void*, std::int64_t) = nullptr; // false when the number does not fit
    const EnumTable& (*Names)() = nullptr;

    // Types with forms of their own
    std::string (*ToText)(const void*) = nullptr;
    void (*FromText)(void*, std::string_view) = nullptr;
    void (*ToJson)(const void*, JsonValue&) = nullptr;
    void (*FromJson)(void*, const JsonValue&) = nullptr;

    // Records
    const FieldTable& (*Table)() = nullptr;
    bool IsPlainValue = false; // like a number, it has a zero: all of its members at theirs

    // Polymorphic types: the whole object, and its type
    void* (*MostDerived)(void*, const std::type_info*&) = nullptr;

    // Nullables and observables
    void* (*Content)(const void*) = nullptr;

    // Observables and triggers
    void (*Edit)(void*, const ValueVisitor& change) = nullptr; // changes a copy of the content, and then sets it
    const Event<>* (*Changed)(const void*) = nullptr;
    const Event<ListChange>* (*ListChanged)(const void*) = nullptr;

    // Nullables
    void* (*MakeContent)(void*) = nullptr; // keeps content that is already there
    std::shared_ptr<const void> (*Share)(const void*) = nullptr;

    // Nullables, lists and maps
    void (*Clear)(void*) = nullptr;

    // Lists and maps
    std::size_t (*Size)(const void*) = nullptr;
    void (*ForEachElement)(const void*, const ValueVisitor&) = nullptr;
    void* (*ElementAt)(const void*, std::size_t) = nullptr;
    void (*AddElement)(void*, const ValueVisitor& fill) = nullptr;
    void (*ForEachEntry)(const void*, const EntryVisitor&) = nullptr;
    void (*AddEntry)(void*, const EntryVisitor& fill) = nullptr;

    // Whether it is that type, or has it as a described base.
    bool IsA(const TypeInfo& other) const;

    // The type's name, for messages.
    std::string Name() const;
};

} // namespace vallowyn
