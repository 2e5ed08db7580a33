#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

// A text is not JSON, or a JSON value is not what its reader needs.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

VALLOWYN_ENUM(JsonKind, Null, Boolean, Integer, Float, String, Array, Object);

enum class JsonFormatting { None, Indented };

// Text that people write by hand may leave the quotes off member names: {delay: 2}.
enum class JsonSyntax { Strict, UnquotedNames };

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = OrderedMap<std::string, JsonValue>;

// Any JSON value. Objects keep the order of their members: JsonObject{{"id", "Acorn"}, {"sizes", JsonArray{1, 2}}}.
class JsonValue {
public:
    // Deeper documents are refused, so that no input can exhaust the stack.
    static constexpr int MaxDepth = 64;

    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool flag);
    JsonValue(std::int64_t number);
    JsonValue(float number); // 0.1f is written as 0.1
    JsonValue(double number);
    JsonValue(const char* text);
    JsonValue(std::string_view text);
    JsonValue(std::string text);
    JsonValue(JsonArray elements);
    JsonValue(JsonObject members);
    JsonValue(const void*) = delete; // or any pointer would pass for a flag

    template <std::integral Integer>
    JsonValue(Integer number) : JsonValue(static_cast<std::int64_t>(number)) {}

    template <NamedEnum Enum>
    JsonValue(Enum value) : JsonValue(EnumName(value)) {}

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue other) noexcept;
    ~JsonValue();

    // Throws JsonError, which says where the text goes wrong.
    static JsonValue Parse(std::string_view text, JsonSyntax syntax = JsonSyntax::Strict);
    static std::optional<JsonValue> TryParse(std::string_view text, JsonSyntax syntax = JsonSyntax::Strict);

    // The same value always gives the same bytes. Numbers that are not finite become "NaN" and "Infinity" in quotes.
    std::string Dump(JsonFormatting formatting = JsonFormatting::None) const;
    // A string without its quotes, the empty text for null, and compact JSON for anything else.
    std::string ToString() const;

    JsonKind Kind() const;
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsBool() const { return Kind() == JsonKind::Boolean; }
    bool IsInteger() const { return Kind() == JsonKind::Integer; }
    bool IsNumber() const { return IsInteger() || Kind() == JsonKind::Float; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }

    // These throw JsonError for a value of another kind. A whole number counts as an integer however it is written.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    JsonArray& AsArray();
    const JsonObject& AsObject() const;
    JsonObject& AsObject();

    // The member with exactly that name, or null when there is none or this is no object.
    const JsonValue* Find(std::string_view name) const;
    JsonValue* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The member, or a null value, so that look-ups can be chained. Reading never adds a member; Set does.
    const JsonValue& operator[](std::string_view name) const;

    // These turn a null value into an object or an array first, and return the value in its new place.
    JsonValue& Set(std::string_view name, JsonValue value);
    JsonValue& Append(JsonValue value);
    bool Remove(std::string_view name);

    // The number of elements or members; 0 for any other kind.
    std::size_t Size() const;

    // Numbers are equal by value, and objects in whatever order.
    bool operator==(const JsonValue& other) const;

private:
    template <class T>
    const T& Expect(JsonKind kind) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, JsonArray, JsonObject> _value;
};

} // namespace vallowyn
