#pragma once

#include <string_view>
#include <vector>

#include "base/reflect/ValueRef.h"

namespace vallowyn {

enum class FieldRole { Data, Accessor, Command };

// One named member of a described type.
struct FieldInfo {
    // Pointers to members are kept under one type, and turned back by the functions that are stored with them.
    struct Any {};
    using AnyData = char Any::*;
    using AnyMethod = void (Any::*)();
    using Upcast = void* (*)(void*);

    std::string_view Name;
    FieldRole Role = FieldRole::Data;
    const TypeInfo* Type = nullptr; // for a command, that of its argument, if it has one

    std::string_view Key; // the name in JSON
    std::vector<std::string_view> Aliases;
    bool IsWritten = false; // to JSON
    bool IsRead = false;    // from JSON
    bool IsAlwaysWritten = false;
    bool IsZeroWhenAbsent = false;

    std::vector<Upcast> Upcasts; // from the described type to the base that declared the member
    AnyData Data = nullptr;
    AnyMethod Getter = nullptr;
    AnyMethod Setter = nullptr; // or the command
    void* (*Locate)(const FieldInfo&, void* object) = nullptr;
    void (*Get)(const FieldInfo&, void* object, const ValueVisitor&) = nullptr;
    void (*Set)(const FieldInfo&, void* object, const ValueVisitor& fill) = nullptr;
    bool (*Invoke)(const FieldInfo&, void* object, ValueRef argument) = nullptr;
};

// One member of one object, or nothing. It is valid as long as the object is.
class Member {
public:
    Member() = default;
    Member(const FieldInfo& field, void* object);

    explicit operator bool() const { return _field != nullptr; }
    const FieldInfo& Info() const { return *_field; }
    bool IsCommand() const { return _field->Role == FieldRole::Command; }
    bool CanRead() const { return _field->Locate || _field->Get; }
    bool CanWrite() const { return _field->Locate || _field->Set; }

    // The data member itself; nothing for accessors and commands.
    ValueRef Data() const;

    // These throw ValueError when the member cannot do what is asked.
    void Read(const ValueVisitor& visit) const;
    void Write(const ValueVisitor& fill) const;
    void SetFromText(std::string_view text, const TextHook& hook = {}) const;
    // A command without a parameter ignores the argument.
    void Invoke(ValueRef argument = {}) const;

private:
    const FieldInfo* _field = nullptr;
    void* _object = nullptr;
};

// The members of a described type, those of its bases included, in the order in which they were described.
class FieldTable {
public:
    FieldTable();
    FieldTable(FieldTable&&) noexcept;
    ~FieldTable();

    const std::vector<FieldInfo>& All() const { return _fields; }

    // By the exact name, or else ignoring case.
    const FieldInfo* Find(std::string_view name) const;
    // The same among the JSON names of the members that are read from JSON.
    const FieldInfo* FindByKey(std::string_view key) const;

    bool HasBase(const TypeInfo& base) const;
    // The object as one of its described bases, or null.
    void* CastToBase(void* object, const TypeInfo& base) const;
    void RunAfterRead(void* object) const;

private:
    template <class T>
    friend class Fields;

    struct BaseLink {
        const TypeInfo* Type;
        FieldInfo::Upcast Upcast;
    };

    FieldInfo& Add(std::string_view name, FieldRole role, const TypeInfo* type, bool isSaved);
    void AddBase(const TypeInfo& base, FieldInfo::Upcast upcast);
    void AddAlias(std::string_view alias);
    FieldInfo& Last();
    void ZeroAllWhenAbsent();

    std::vector<FieldInfo> _fields;
    std::vector<BaseLink> _bases;
    FieldInfo _afterRead;
};

// Makes a polymorphic type known, so that its members are found through a pointer to a base. Fields does this itself.
bool RegisterDerivedType(const TypeInfo& type);
const TypeInfo* FindDerivedType(const std::type_info& id);

} // namespace vallowyn
