/*
 * Holds a JSON value in a variant and checks its kind when it is read. The As methods rely on
 * Expect to throw JsonError on a mismatch, while Find, operator[], Remove and Size answer a wrong
 * kind with nothing, a null value, false or 0. Set and Append grow a tree from a null value and
 * return the stored child, which lets a caller go on to fill nested containers.
 */
#include "base/json/Json.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "base/math/Rounding.h"

namespace vallowyn {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(std::nullptr_t) {}
JsonValue::JsonValue(bool flag) : _value(flag) {}
JsonValue::JsonValue(std::int64_t number) : _value(number) {}
// A plain cast of 0.1f gives 0.10000000149011612, and Dump would write all those digits.
JsonValue::JsonValue(float number) : _value(Widen(number)) {}
JsonValue::JsonValue(double number) : _value(number) {}
JsonValue::JsonValue(const char* text) : _value(std::string(text)) {}
JsonValue::JsonValue(std::string_view text) : _value(std::string(text)) {}
JsonValue::JsonValue(std::string text) : _value(std::move(text)) {}
JsonValue::JsonValue(JsonArray elements) : _value(std::move(elements)) {}
JsonValue::JsonValue(JsonObject members) : _value(std::move(members)) {}
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

// The argument is a copy, so a value may be replaced by one of its own members.
JsonValue& JsonValue::operator=(JsonValue other) noexcept {
    _value = std::move(other._value);
    return *this;
}

JsonKind JsonValue::Kind() const {
    // The variant's alternatives stand in the order of JsonKind's names, so a new kind must take
    // the same place in both.
    return static_cast<JsonKind>(_value.index());
}

template <class T>
const T& JsonValue::Expect(JsonKind kind) const {
    if (const T* value = std::get_if<T>(&_value)) return *value;
    throw JsonError(fmt::format("Expected {} but found {}.", kind, Kind()));
}

bool JsonValue::AsBool() const {
    return Expect<bool>(JsonKind::Boolean);
}

int JsonValue::AsInt() const {
    const std::int64_t number = AsInt64();
    if (!std::in_range<int>(number)) throw JsonError(fmt::format("{} is too large for an integer.", number));
    return static_cast<int>(number);
}

std::int64_t JsonValue::AsInt64() const {
    const double* number = std::get_if<double>(&_value);
    // Lets 1e3 pass as 1000, while 2.5, NaN and infinity go on to Expect and throw. The bound is
    // tested before the conversion, since 2^63 is one past the largest std::int64_t.
    if (number && std::trunc(*number) == *number && std::abs(*number) < 0x1p63) return ToInt64(*number);
    return Expect<std::int64_t>(JsonKind::Integer);
}

double JsonValue::AsDouble() const {
    return IsInteger() ? static_cast<double>(AsInt64()) : Expect<double>(JsonKind::Float);
}

const std::string& JsonValue::AsString() const {
    return Expect<std::string>(JsonKind::String);
}

const JsonArray& JsonValue::AsArray() const {
    return Expect<JsonArray>(JsonKind::Array);
}

JsonArray& JsonValue::AsArray() {
    return const_cast<JsonArray&>(std::as_const(*this).AsArray());
}

const JsonObject& JsonValue::AsObject() const {
    return Expect<JsonObject>(JsonKind::Object);
}

JsonObject& JsonValue::AsObject() {
    return const_cast<JsonObject&>(std::as_const(*this).AsObject());
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    return IsObject() ? AsObject().Find(name) : nullptr;
}

JsonValue* JsonValue::Find(std::string_view name) {
    return IsObject() ? AsObject().Find(name) : nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view name) const {
    // One shared null stands for a missing member, so value["a"]["b"] gives null even without "a":
    // the second look-up runs on this very object.
    static const JsonValue absent;
    const JsonValue* member = Find(name);
    return member ? *member : absent;
}

JsonValue& JsonValue::Set(std::string_view name, JsonValue value) {
    if (IsNull()) _value = JsonObject();
    return AsObject().insert_or_assign(name, std::move(value)).first->second;
}

JsonValue& JsonValue::Append(JsonValue value) {
    if (IsNull()) _value = JsonArray();
    // The reference lasts until the next append, which may move the elements.
    return AsArray().emplace_back(std::move(value));
}

bool JsonValue::Remove(std::string_view name) {
    return IsObject() && AsObject().erase(name) > 0;
}

std::size_t JsonValue::Size() const {
    return IsArray() ? AsArray().size() : IsObject() ? AsObject().size() : 0;
}

std::string JsonValue::ToString() const {
    return IsString() ? AsString() : IsNull() ? "" : Dump();
}

bool JsonValue::operator==(const JsonValue& other) const {
    // Without this, 1 and 1.0 would differ, as they sit in different alternatives of the variant.
    // Array elements compare through this operator too, so [1] equals [1.0].
    if (IsNumber() && other.IsNumber() && Kind() != other.Kind()) return AsDouble() == other.AsDouble();
    return _value == other._value;
}

} // namespace vallowyn
