// Values to and from JSON, through their field tables.
//
// Writing leaves out members that are null, 0, false, the empty string or a plain record of only such members. Empty
// lists are written, and so is whatever an optional holds. Enums are written by name.
//
// Reading matches names exactly, or else ignoring case, and skips members that match nothing. A member that is absent
// keeps the value it had. Numbers and flags may come as strings, and enums as numbers; an unknown enum name becomes
// the enum's NotSupported value if it has one. Whatever does not fit throws JsonError, which names the path to it.
#pragma once

#include <string>
#include <string_view>

#include "base/json/Json.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

// Which members a writer leaves out.
struct JsonWriteOptions {
    bool OmitsDefaults = true;
    bool OmitsEmptyCollections = false;
};

JsonValue WriteJson(ValueRef value, const JsonWriteOptions& options = {});
void ReadJson(const JsonValue& json, ValueRef target);

template <class T>
JsonValue ToJsonValue(const T& value, const JsonWriteOptions& options = {}) {
    return WriteJson(ValueRef::Of(value), options);
}

template <class T>
std::string ToJson(const T& value, JsonFormatting formatting = JsonFormatting::None) {
    return ToJsonValue(value).Dump(formatting);
}

// Reads over an existing value. Lists and maps are replaced; records are filled in.
template <class T>
void ReadJsonInto(const JsonValue& json, T& target) {
    ReadJson(json, ValueRef::Of(target));
}

template <class T>
T FromJsonValue(const JsonValue& json) {
    auto value = T();
    ReadJsonInto(json, value);
    return value;
}

template <class T>
T FromJson(std::string_view text, JsonSyntax syntax = JsonSyntax::Strict) {
    return FromJsonValue<T>(JsonValue::Parse(text, syntax));
}

} // namespace vallowyn
