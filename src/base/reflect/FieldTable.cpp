/*
 * Finds members by name, and reads, writes or calls them on objects passed as untyped pointers. A
 * FieldTable is filled through Add and AddBase, which copies a base's fields and records the casts
 * that lead to them. Member applies those casts when it is built, then works through the functions
 * stored in the FieldInfo. A separate registry leads from a run-time class to its TypeInfo.
 */
#include "base/reflect/FieldTable.h"

#include <algorithm>
#include <array>
#include <typeindex>
#include <unordered_map>

#include <fmt/format.h>

#include "base/text/Strings.h"

namespace vallowyn {
namespace {

// The local static is created on first use, so types can register during static initialisation in
// any order.
std::unordered_map<std::type_index, const TypeInfo*>& DerivedTypes() {
    static std::unordered_map<std::type_index, const TypeInfo*> types;
    return types;
}

bool EqualsExactly(std::string_view left, std::string_view right) {
    return left == right;
}

} // namespace

Member::Member(const FieldInfo& field, void* object) : _field(&field), _object(object) {
    // A cast may move the address, so they run in order until the object is the class that the
    // stored functions expect.
    for (const FieldInfo::Upcast upcast : field.Upcasts) _object = upcast(_object);
}

ValueRef Member::Data() const {
    return _field->Locate ? ValueRef(_field->Locate(*_field, _object), *_field->Type) : ValueRef();
}

void Member::Read(const ValueVisitor& visit) const {
    if (!CanRead()) throw ValueError(fmt::format("'{}' cannot be read.", _field->Name));
    if (_field->Get) return _field->Get(*_field, _object, visit);
    visit(Data());
}

void Member::Write(const ValueVisitor& fill) const {
    if (!CanWrite()) throw ValueError(fmt::format("'{}' cannot be set.", _field->Name));
    // The setter is called after `fill` has filled a fresh value, so not at all if `fill` throws.
    // A data member is filled in place.
    if (_field->Set) return _field->Set(*_field, _object, fill);
    fill(Data());
}

void Member::SetFromText(std::string_view text, const TextHook& hook) const {
    Write([&](ValueRef value) { value.SetFromText(text, hook); });
}

void Member::Invoke(ValueRef argument) const {
    if (!IsCommand()) throw ValueError(fmt::format("'{}' is not a command.", _field->Name));
    // Only a command with a parameter returns false, so Type is set when the message needs it.
    if (!_field->Invoke(*_field, _object, argument)) {
        throw ValueError(fmt::format("The command '{}' takes a {}.", _field->Name, _field->Type->Name()));
    }
}

FieldTable::FieldTable() = default;
FieldTable::FieldTable(FieldTable&&) noexcept = default;
FieldTable::~FieldTable() = default;

const FieldInfo* FieldTable::Find(std::string_view name) const {
    // The exact pass covers all fields first, so an exact name beats an earlier one that differs
    // in case.
    for (const auto equals : {EqualsExactly, EqualsIgnoreCase}) {
        for (const FieldInfo& field : _fields) {
            if (equals(field.Name, name)) return &field;
        }
    }
    return nullptr;
}

const FieldInfo* FieldTable::FindByKey(std::string_view key) const {
    for (const auto equals : {EqualsExactly, EqualsIgnoreCase}) {
        for (const FieldInfo& field : _fields) {
            if (!field.IsRead) continue;
            if (equals(field.Key, key)) return &field;
            // Aliases share the pass with the key, so an exact alias beats a key that matches only
            // when case is ignored.
            for (const std::string_view alias : field.Aliases) {
                if (equals(alias, key)) return &field;
            }
        }
    }
    return nullptr;
}

bool FieldTable::HasBase(const TypeInfo& base) const {
    return std::ranges::any_of(_bases, [&](const BaseLink& link) {
        return link.Type == &base || (link.Type->Table && link.Type->Table().HasBase(base));
    });
}

void* FieldTable::CastToBase(void* object, const TypeInfo& base) const {
    for (const BaseLink& link : _bases) {
        if (link.Type == &base) return link.Upcast(object);
        if (!link.Type->Table) continue;
        if (void* found = link.Type->Table().CastToBase(link.Upcast(object), base)) return found;
    }
    return nullptr;
}

void FieldTable::RunAfterRead(void* object) const {
    for (const BaseLink& link : _bases) {
        if (link.Type->Table) link.Type->Table().RunAfterRead(link.Upcast(object));
    }
    // The bases' hooks have run by now, so this one can build on what they set up.
    if (_afterRead.Invoke) _afterRead.Invoke(_afterRead, object, {});
}

FieldInfo& FieldTable::Add(std::string_view name, FieldRole role, const TypeInfo* type, bool isSaved) {
    // A member hides the inherited one of the same name.
    std::erase_if(_fields, [&](const FieldInfo& field) { return field.Name == name && !field.Upcasts.empty(); });
    return _fields.emplace_back(
        FieldInfo{.Name = name, .Role = role, .Type = type, .Key = name, .IsWritten = isSaved, .IsRead = isSaved});
}

void FieldTable::AddBase(const TypeInfo& base, FieldInfo::Upcast upcast) {
    // The link is kept even for a base without a table, so HasBase still finds it.
    _bases.push_back({&base, upcast});
    if (!base.Table) return;
    for (FieldInfo inherited : base.Table().All()) {
        // A member already described here, or taken from an earlier base, hides this one.
        if (std::ranges::count(_fields, inherited.Name, &FieldInfo::Name) > 0) continue;
        // The new cast must run first: where C derives from B and B from A, the list [B to A]
        // becomes [C to B, B to A].
        inherited.Upcasts.insert(inherited.Upcasts.begin(), upcast);
        _fields.push_back(std::move(inherited));
    }
}

void FieldTable::AddAlias(std::string_view alias) {
    Last().Aliases.push_back(alias);
}

FieldInfo& FieldTable::Last() {
    if (_fields.empty()) throw std::logic_error("An option follows the member that it applies to.");
    return _fields.back();
}

void FieldTable::ZeroAllWhenAbsent() {
    // Members added after this call are not affected.
    for (FieldInfo& field : _fields) field.IsZeroWhenAbsent = field.IsRead;
}

bool RegisterDerivedType(const TypeInfo& type) {
    // A type that is already registered keeps its entry, and the result is false.
    return DerivedTypes().emplace(*type.Id, &type).second;
}

// Hashing a class's name costs far more than comparing addresses, and the same few classes are asked for over and
// over, as when a template's copies are filled in. Only what is found is remembered, so registering later is safe.
const TypeInfo* FindDerivedType(const std::type_info& id) {
    struct Recent {
        const std::type_info* Id = nullptr;
        const TypeInfo* Type = nullptr;
    };
    thread_local std::array<Recent, 8> recent;
    thread_local std::size_t next = 0;
    for (const Recent& entry : recent)
        if (entry.Id == &id) return entry.Type;

    const auto found = DerivedTypes().find(id);
    if (found == DerivedTypes().end()) return nullptr;
    // The slots are reused in turn, so the ninth find replaces the first.
    recent[next++ % recent.size()] = {&id, found->second};
    return found->second;
}

} // namespace vallowyn
