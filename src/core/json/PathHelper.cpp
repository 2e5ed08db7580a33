/*
 * Reads values out of JSON text and merges new ones into it along dotted keys. Reading walks the
 * parsed source segment by segment through Follow; adding builds a small tree that holds just the
 * new value at its path and hands it to the recursive Merge. Nothing is kept between calls.
 */
#include "core/json/PathHelper.h"

#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

JsonValue ParseObject(std::string_view text) {
    return std::move(JsonValue::Parse(text).AsObject());
}

// Follows one segment of a path: a member's name, and then any number of [index].
const JsonValue* Follow(const JsonValue* node, std::string_view segment) {
    // "grids[0]" gives "grids" and "0]"; "[0]" gives an empty first step, so the index applies to
    // the node itself.
    const std::vector<std::string> steps = Split(segment, '[');
    if (!steps.front().empty()) node = node->Find(steps.front());
    for (std::size_t i = 1; node && i < steps.size(); ++i) {
        const std::string& step = steps[i];
        // A missing closing bracket or an unreadable number becomes -1, which the range check
        // turns into no value.
        const int index = step.ends_with(']') ? ParseInt(step.substr(0, step.size() - 1)).value_or(-1) : -1;
        const bool exists = node->IsArray() && index >= 0 && index < std::ssize(node->AsArray());
        node = exists ? &node->AsArray()[index] : nullptr;
    }
    return node;
}

// {"a":[1]} with {"a":[2],"b":null} added becomes {"a":[1,2]}: a null does not even create a
// member.
void Merge(JsonValue& into, const JsonValue& added) {
    if (into.IsObject() && added.IsObject()) {
        for (const auto& [name, member] : added.AsObject()) {
            if (JsonValue* present = into.Find(name)) {
                Merge(*present, member);
            } else if (!member.IsNull()) {
                into.Set(name, member);
            }
        }
    } else if (into.IsArray() && added.IsArray()) {
        for (const JsonValue& element : added.AsArray()) into.Append(element);
    } else if (!added.IsNull()) {
        into = added;
    }
}

} // namespace

std::vector<std::string> PathHelper::GetPaths(std::string_view key) {
    return Split(key, '.');
}

bool PathHelper::IsNested(std::string_view key) {
    return GetPaths(key).size() > 1;
}

std::string PathHelper::GetRootPath(std::string_view key) {
    return GetPaths(key).front();
}

bool PathHelper::IsArray(std::string_view sourceData) {
    return sourceData.starts_with('[');
}

std::optional<JsonValue> PathHelper::GetJsonFromPath(std::string_view key, std::string_view sourceData) {
    const JsonValue source = ParseObject(sourceData);
    const JsonValue* node = &source;
    for (const std::string& segment : GetPaths(key)) {
        node = Follow(node, segment);
        if (!node) return std::nullopt;
    }
    return *node;
}

JsonValue PathHelper::Add(std::string_view key, std::string_view jsonStringToAdd, std::string_view sourceData) {
    JsonValue source = ParseObject(sourceData);
    JsonValue added;
    JsonValue* place = &added;
    // Each Set returns the member just made, so "a.b" grows into {"a":{"b":null}}, and the value
    // then replaces the innermost null. Brackets are not split here: an index stays part of the
    // name.
    for (const std::string& segment : GetPaths(key)) place = &place->Set(segment, nullptr);
    *place = IsArray(jsonStringToAdd) ? JsonValue::Parse(jsonStringToAdd) : ParseObject(jsonStringToAdd);
    Merge(source, added);
    return source;
}

} // namespace vallowyn
