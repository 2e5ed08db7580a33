/*
 * Builds a JsonValue from a described value, the counterpart of the reader. Write counts the depth
 * and resolves the value, WriteResolved picks the form by kind, and lists, maps and records call
 * Write again for their parts. A record writes each member first and then decides from the result
 * whether to keep it, so emptiness travels upwards from the innermost record.
 */
#include "base/json/Serialization.h"

#include <algorithm>

#include <fmt/format.h>

namespace vallowyn {
namespace {

using reflect_detail::At;

// Turns a described value into a JsonValue.
class JsonWriter {
public:
    explicit JsonWriter(const JsonWriteOptions& options) : _options(options) {}

    JsonValue Write(ValueRef value) {
        // What could not be read back is not written. This also stops pointers that form a circle.
        if (++_depth > JsonValue::MaxDepth) throw JsonError("The value is nested too deeply to be written as JSON.");
        JsonValue json = WriteResolved(value.Resolve());
        --_depth;
        return json;
    }

private:
    JsonValue WriteResolved(ValueRef value) {
        // A value that resolves to nothing becomes a default JsonValue.
        if (!value) return {};
        const TypeInfo& type = value.Type();
        const void* address = value.Address();
        switch (type.Kind) {
        case TypeKind::Bool: return At<bool>(address);
        case TypeKind::Integer: return type.GetInteger(address);
        case TypeKind::Float: return At<float>(address);
        case TypeKind::Double: return At<double>(address);
        case TypeKind::String: return At<std::string>(address);
        case TypeKind::Enum: return WriteEnum(value);
        case TypeKind::Json: return At<JsonValue>(address);
        case TypeKind::Text: return type.ToText(address);
        case TypeKind::Custom: return WriteCustom(value);
        case TypeKind::Record: return WriteRecord(value);
        case TypeKind::List: return WriteList(value);
        case TypeKind::Map: return WriteMap(value);
        default: throw JsonError(fmt::format("The type '{}' has no JSON form.", type.Name()));
        }
    }

    // When the text is just the number's digits, the number itself is written: 7 rather than "7".
    // Both forms can be read by EnumNumberOf.
    static JsonValue WriteEnum(ValueRef value) {
        const std::int64_t number = value.Type().GetInteger(value.Address());
        const std::string text = *value.Text();
        return text == std::to_string(number) ? JsonValue(number) : JsonValue(text);
    }

    static JsonValue WriteCustom(ValueRef value) {
        JsonValue json;
        value.Type().ToJson(value.Address(), json);
        return json;
    }

    JsonValue WriteList(ValueRef list) {
        JsonArray elements;
        list.Type().ForEachElement(list.Address(), [&](ValueRef element) { elements.push_back(Write(element)); });
        return elements;
    }

    JsonValue WriteMap(ValueRef map) {
        JsonObject members;
        map.Type().ForEachEntry(map.Address(), [&](ValueRef key, ValueRef value) {
            const std::optional<std::string> name = key.Text();
            if (!name) throw JsonError(fmt::format("The type '{}' cannot be a key in JSON.", key.Type().Name()));
            // If two keys have the same text, the later entry replaces the earlier.
            members.insert_or_assign(*name, Write(value));
        });
        return members;
    }

    JsonValue WriteRecord(ValueRef record) {
        JsonObject members;
        for (const FieldInfo& field : record.Type().Table().All()) {
            if (!field.IsWritten) continue;
            Member(field, record.Address()).Read([&](ValueRef value) {
                // Written before the test, because IsLeftOut judges the JSON. A plain record whose
                // x and y are both 0 becomes an empty object here, and its parent then leaves it
                // out.
                JsonValue json = Write(value);
                if (field.IsAlwaysWritten || !IsLeftOut(value, json)) members.emplace(field.Key, std::move(json));
            });
        }
        return members;
    }

    bool IsLeftOut(ValueRef value, const JsonValue& json) const {
        if (_options.OmitsDefaults && IsDefault(value, json)) return true;
        if (!_options.OmitsEmptyCollections) return false;
        // Resolving first lets a collection inside an optional or observable count as well. The
        // test for Size keeps empty records and strings from being taken for collections.
        const ValueRef content = value.Resolve();
        return content && content.Type().Size && json.Size() == 0;
    }

    // Takes the value unresolved, so an optional falls to the last case and is left out only when
    // its JSON is null; one that holds 0 is written.
    static bool IsDefault(ValueRef value, const JsonValue& json) {
        switch (value.Type().Kind) {
        case TypeKind::Bool: return !json.AsBool();
        case TypeKind::Integer:
        // The number is asked for, since the JSON of an enum may be its name.
        case TypeKind::Enum: return value.Type().GetInteger(value.Address()) == 0;
        case TypeKind::Float:
        case TypeKind::Double: return json.AsDouble() == 0;
        case TypeKind::String: return json.AsString().empty();
        case TypeKind::Record: return value.Type().IsPlainValue && json.Size() == 0;
        case TypeKind::Observable:
            return IsDefault({value.Type().Content(value.Address()), *value.Type().Element}, json);
        default: return json.IsNull();
        }
    }

    JsonWriteOptions _options;
    int _depth = 0;
};

} // namespace

JsonValue WriteJson(ValueRef value, const JsonWriteOptions& options) {
    return JsonWriter(options).Write(value);
}

} // namespace vallowyn
