#include "base/reflect/ValueRef.h"

#include <cstdlib>

#include <cxxabi.h>
#include <fmt/format.h>

#include "base/json/Serialization.h"
#include "base/math/Rounding.h"
#include "base/reflect/FieldTable.h"
#include "base/reflect/ValueStore.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

using reflect_detail::At;
using reflect_detail::StoreIfPresent;
using reflect_detail::StoreInteger;

// One step towards what a value finally holds; nothing when there is no further step.
ValueRef Inside(ValueRef value) {
    const TypeInfo& type = value.Type();
    if (type.Content) return {type.Content(value.Address()), *type.Element};
    if (!type.MostDerived) return {};

    const std::type_info* id = nullptr;
    void* whole = type.MostDerived(value.Address(), id);
    const TypeInfo* derived = FindDerivedType(*id);
    return derived && derived != &type ? ValueRef(whole, *derived) : ValueRef();
}

std::optional<double> NumberOf(ValueRef value) {
    switch (value.Type().Kind) {
    case TypeKind::Bool: return At<bool>(value.Address());
    case TypeKind::Float: return Widen(At<float>(value.Address()));
    case TypeKind::Double: return At<double>(value.Address());
    case TypeKind::Integer:
    case TypeKind::Enum: return static_cast<double>(value.Type().GetInteger(value.Address()));
    default: return std::nullopt;
    }
}

bool SetNullable(ValueRef target, std::string_view text, const TextHook& hook) {
    const TypeInfo& type = target.Type();
    if (text.empty() && type.Element->Kind != TypeKind::String) {
        type.Clear(target.Address());
        return true;
    }
    if (type.MakeContent) ValueRef(type.MakeContent(target.Address()), *type.Element).SetFromText(text, hook);
    return type.MakeContent != nullptr;
}

bool SetList(ValueRef target, std::string_view text, const TextHook& hook) {
    if (!target.Type().AddElement) return false;
    target.Type().Clear(target.Address());
    for (const std::string& part : SplitTrimmed(TrimView(text), ',')) {
        target.Type().AddElement(target.Address(), [&](ValueRef element) { element.SetFromText(part, hook); });
    }
    return true;
}

bool SetMap(ValueRef target, std::string_view text, const TextHook& hook) {
    if (!target.Type().AddEntry) return false;
    target.Type().Clear(target.Address());
    for (const std::string& entry : SplitTrimmed(TrimView(text), ',')) {
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos) return false;
        target.Type().AddEntry(target.Address(), [&](ValueRef key, ValueRef value) {
            key.SetFromText(Trim(entry.substr(0, colon)), hook);
            value.SetFromText(Trim(entry.substr(colon + 1)), hook);
        });
    }
    return true;
}

bool SetFromJson(ValueRef target, std::string_view text) {
    const std::string_view json = TrimView(text);
    if (!json.starts_with('[') && !json.starts_with('{')) return false;
    ReadJson(JsonValue::Parse(json, JsonSyntax::UnquotedNames), target);
    return true;
}

bool TrySet(ValueRef target, std::string_view text, const TextHook& hook) {
    const TypeInfo& type = target.Type();
    if (type.FromText) {
        type.FromText(target.Address(), text);
        return true;
    }
    switch (type.Kind) {
    case TypeKind::Bool: return StoreIfPresent(target, ParseBool(text));
    case TypeKind::Integer: return StoreInteger(target, ParseInt64(text));
    case TypeKind::Float: return StoreIfPresent(target, ParseFloat(text));
    case TypeKind::Double: return StoreIfPresent(target, ParseDouble(text));
    case TypeKind::String: return StoreIfPresent<std::string>(target, std::string(text));
    case TypeKind::Enum: return StoreInteger(target, type.Names().Parse(text));
    case TypeKind::Json: return StoreIfPresent<JsonValue>(target, JsonValue::Parse(text, JsonSyntax::UnquotedNames));
    case TypeKind::Observable:
        if (type.Edit) type.Edit(target.Address(), [&](ValueRef value) { value.SetFromText(text, hook); });
        return type.Edit != nullptr;
    case TypeKind::Nullable: return SetNullable(target, text, hook);
    case TypeKind::List: return SetFromJson(target, text) || SetList(target, text, hook);
    case TypeKind::Map: return SetFromJson(target, text) || SetMap(target, text, hook);
    default: return SetFromJson(target, text);
    }
}

} // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
    return this == &other || (Table && Table().HasBase(other));
}

std::string TypeInfo::Name() const {
    if (Kind == TypeKind::String) return "string";
    if (Kind == TypeKind::List) return "list of " + Element->Name();
    if (Kind == TypeKind::Map) return "map of " + Element->Name();
    if (Element) return Element->Name();
    if (Names) return std::string(Names().TypeName());

    char* demangled = abi::__cxa_demangle(Id->name(), nullptr, nullptr, nullptr);
    const std::string name = demangled ? demangled : Id->name();
    std::free(demangled);
    return ReplaceAll(ReplaceAll(name, "vallowyn::", ""), "(anonymous namespace)::", "");
}

ValueRef ValueRef::Resolve() const {
    ValueRef value = *this;
    while (value && value.Type().Content) value = Inside(value);
    if (!value) return {};
    const ValueRef derived = Inside(value);
    return derived ? derived : value;
}

void* ValueRef::Cast(const TypeInfo& wanted) const {
    for (ValueRef value = *this; value; value = Inside(value)) {
        if (value._type == &wanted) return value._address;
        if (!value._type->Table) continue;
        if (void* base = value._type->Table().CastToBase(value._address, wanted)) return base;
    }
    return nullptr;
}

std::shared_ptr<const void> ValueRef::Owner() const {
    for (ValueRef value = *this; value; value = Inside(value)) {
        if (value._type->Share) return value._type->Share(value._address);
    }
    return nullptr;
}

bool ValueRef::ConvertInto(ValueRef target) const {
    const ValueRef source = Resolve();
    if (target.Type().Kind == TypeKind::String) return !source || StoreIfPresent(target, source.Text());

    const std::optional<double> number = source ? NumberOf(source) : std::nullopt;
    if (!number) return false;
    const auto getInteger = source.Type().GetInteger;
    switch (target.Type().Kind) {
    case TypeKind::Bool: return StoreIfPresent<bool>(target, *number != 0);
    case TypeKind::Float: return StoreIfPresent<float>(target, static_cast<float>(*number));
    case TypeKind::Double: return StoreIfPresent(target, number);
    case TypeKind::Integer:
    case TypeKind::Enum:
        return StoreInteger(target, getInteger ? getInteger(source.Address()) : ToInt64(RoundHalfEven(*number)));
    default: return false;
    }
}

void ValueRef::Store(ValueRef source, const ValueVisitor& assign) const {
    const auto storeInside = [&](ValueRef inner) { inner.Store(source, assign); };
    if (_type == source._type) return assign(*this);
    if (_type->Edit) return _type->Edit(_address, storeInside);
    if (_type->MakeContent && !_type->Share) return storeInside({_type->MakeContent(_address), *_type->Element});
    if (!source.ConvertInto(*this)) {
        throw ValueError(fmt::format("A {} cannot be stored in a {}.", source._type->Name(), _type->Name()));
    }
}

const Event<>* ValueRef::Changed() const {
    return _address && _type->Changed ? _type->Changed(_address) : nullptr;
}

const Event<ListChange>* ValueRef::ListChanged() const {
    return _address && _type->ListChanged ? _type->ListChanged(_address) : nullptr;
}

std::size_t ValueRef::Size() const {
    const ValueRef items = Resolve();
    return items && items._type->Size ? items._type->Size(items._address) : 0;
}

ValueRef ValueRef::ElementAt(std::size_t index) const {
    const ValueRef items = Resolve();
    if (index >= items.Size() || !items._type->ElementAt) return {};
    return {items._type->ElementAt(items._address, index), *items._type->Element};
}

Member ValueRef::Find(std::string_view name) const {
    const ValueRef record = Resolve();
    const FieldInfo* field = record && record._type->Table ? record._type->Table().Find(name) : nullptr;
    return field ? Member(*field, record._address) : Member();
}

std::optional<std::string> ValueRef::Text() const {
    const ValueRef value = Resolve();
    if (!value) return std::nullopt;
    const TypeInfo& type = value.Type();
    if (type.ToText) return type.ToText(value._address);

    switch (type.Kind) {
    case TypeKind::Bool: return At<bool>(value._address) ? "True" : "False";
    case TypeKind::Integer: return std::to_string(type.GetInteger(value._address));
    case TypeKind::Float:
    case TypeKind::Double: return ShortestText(*NumberOf(value));
    case TypeKind::String: return At<std::string>(value._address);
    case TypeKind::Enum: return type.Names().Text(static_cast<int>(type.GetInteger(value._address)));
    default: return std::nullopt;
    }
}

void ValueRef::SetFromText(std::string_view text, const TextHook& hook) const {
    try {
        if ((hook && hook(*this, text)) || TrySet(*this, text, hook)) return;
    } catch (const ValueError&) {
        throw;
    } catch (const std::exception& error) {
        throw ValueError(fmt::format("'{}' is not a valid {}: {}", text, _type->Name(), error.what()));
    }
    throw ValueError(fmt::format("'{}' is not a valid {}.", text, _type->Name()));
}

bool reflect_detail::StoreInteger(ValueRef target, std::optional<std::int64_t> number) {
    return number && target.Type().SetInteger(target.Address(), *number);
}

} // namespace vallowyn
