/*
 * Fills a described C++ value in place from a JsonValue, steered by the TypeInfo that comes with
 * the target. ReadJson starts a reader whose Read calls TryRead, and that picks a conversion by
 * kind; lists, maps and records come back to Read for their parts. The free converters give
 * nullopt for what does not fit, which Read reports as an error. Along the way the reader keeps
 * the steps that lead to the current value, and ReadJson adds them to the message of whatever was
 * thrown.
 */
#include "base/json/Serialization.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/math/Rounding.h"
#include "base/reflect/ValueStore.h"
#include "base/text/Numbers.h"

namespace vallowyn {
namespace {

using reflect_detail::StoreIfPresent;
using reflect_detail::StoreInteger;

// Arrays and objects are shown by their kind alone, so a large one does not end up in the message.
[[noreturn]] void FailToConvert(const JsonValue& json, const TypeInfo& type) {
    if (json.IsNull()) throw JsonError(fmt::format("Cannot convert null value to {}.", type.Name()));
    const std::string shown = json.IsArray() || json.IsObject() ? EnumName(json.Kind()) : json.Dump();
    throw JsonError(fmt::format("Error converting value {} to type '{}'.", shown, type.Name()));
}

std::optional<double> DoubleOf(const JsonValue& json) {
    if (json.IsNumber()) return json.AsDouble();
    if (!json.IsString()) return std::nullopt;
    using Limits = std::numeric_limits<double>;
    // These three are matched by the exact text that ShortestText gives them, before ParseDouble
    // sees the string.
    for (const double special : {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity()}) {
        if (json.AsString() == ShortestText(special)) return special;
    }
    return ParseDouble(json.AsString());
}

// Text is tried as an integer first, because a detour through double would lose digits above 2^53.
// Other numbers pass only if they are whole and below 2^63 in size: 3.0 gives 3, while 3.5, NaN
// and the infinities give nullopt.
std::optional<std::int64_t> IntegerOf(const JsonValue& json) {
    if (json.IsInteger()) return json.AsInt64();
    if (const auto parsed = json.IsString() ? ParseInt64(json.AsString()) : std::nullopt) return parsed;
    const std::optional<double> number = DoubleOf(json);
    if (number && std::trunc(*number) == *number && std::abs(*number) < 0x1p63) return ToInt64(*number);
    return std::nullopt;
}

std::optional<float> FloatOf(const JsonValue& json) {
    const std::optional<double> number = DoubleOf(json);
    // A finite double that becomes infinite as a float, such as 1e39, is refused. An infinity or
    // NaN that was already there passes.
    if (!number || std::isfinite(*number) != std::isfinite(static_cast<float>(*number))) return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<bool> BoolOf(const JsonValue& json) {
    if (json.IsBool()) return json.AsBool();
    if (json.IsNumber()) return json.AsDouble() != 0;
    return json.IsString() ? ParseBool(json.AsString()) : std::nullopt;
}

std::optional<std::string> StringOf(const JsonValue& json) {
    if (json.IsArray() || json.IsObject()) return std::nullopt;
    return json.ToString();
}

// Integers are taken without checking that the enum has a name for them. Tokens other than null,
// integers and strings throw here, so a fraction such as 1.5 is an error even where NotSupported
// exists.
std::optional<std::int64_t> EnumNumberOf(const JsonValue& json, const EnumTable& names) {
    if (json.IsNull()) return std::nullopt;
    if (json.IsInteger()) return json.AsInt64();
    if (!json.IsString()) throw JsonError(fmt::format("Unexpected token {} when parsing enum.", json.Kind()));
    if (const auto value = names.Parse(json.AsString())) return value;
    // A name from a later build must not make a whole save or sheet unreadable.
    return names.FindValue("NotSupported");
}

// Fills a described value from a JsonValue. After a failure it still knows where it was.
class JsonReader {
public:
    // Joins the steps to a path such as items[2].name. A dot goes before a name only when
    // something precedes it.
    std::string Path() const {
        std::string path;
        for (const Step& step : _path) {
            if (const auto* name = std::get_if<std::string_view>(&step)) {
                path.append(path.empty() ? "" : ".").append(*name);
            } else {
                path += fmt::format("[{}]", std::get<std::size_t>(step));
            }
        }
        return path;
    }

    void Read(const JsonValue& json, ValueRef target) {
        if (!TryRead(json, target)) FailToConvert(json, target.Type());
    }

private:
    using Step = std::variant<std::string_view, std::size_t>;

    // Gives false when this value itself does not fit, and leaves the error to Read. A failure
    // further down arrives as an exception instead, since nested values go through Read.
    bool TryRead(const JsonValue& json, ValueRef target) {
        const TypeInfo& type = target.Type();
        switch (type.Kind) {
        case TypeKind::Bool: return StoreIfPresent(target, BoolOf(json));
        case TypeKind::Integer: return StoreInteger(target, IntegerOf(json));
        case TypeKind::Float: return StoreIfPresent(target, FloatOf(json));
        case TypeKind::Double: return StoreIfPresent(target, DoubleOf(json));
        case TypeKind::String: return StoreIfPresent(target, StringOf(json));
        case TypeKind::Enum: return StoreInteger(target, EnumNumberOf(json, type.Names()));
        case TypeKind::Json: return StoreIfPresent(target, std::optional<JsonValue>(json));
        case TypeKind::Text: return ReadText(json, target);
        case TypeKind::Custom: type.FromJson(target.Address(), json); return true;
        // Null leaves a record as it was: nothing is zeroed and RunAfterRead is not called.
        case TypeKind::Record: return json.IsNull() || ReadRecord(json, target.Resolve());
        case TypeKind::Nullable: return ReadNullable(json, target);
        case TypeKind::Observable:
            // The content is changed inside the callback, so the type's own Edit stays in charge
            // of the change.
            if (type.Edit) type.Edit(target.Address(), [&](ValueRef value) { Read(json, value); });
            return type.Edit != nullptr;
        case TypeKind::List: return ReadList(json, target);
        case TypeKind::Map: return ReadMap(json, target);
        default: return false;
        }
    }

    static bool ReadText(const JsonValue& json, ValueRef target) {
        const std::optional<std::string> text = StringOf(json);
        if (text) target.Type().FromText(target.Address(), *text);
        return text.has_value();
    }

    bool ReadNullable(const JsonValue& json, ValueRef target) {
        const TypeInfo& type = target.Type();
        // An empty string means "no value" for content such as a number or an enum. For these
        // three kinds it is a value of its own, so only null clears them.
        const bool holdsText = type.Element->Kind == TypeKind::String || type.Element->Kind == TypeKind::Text ||
                               type.Element->Kind == TypeKind::Json;
        if (json.IsNull() || (!holdsText && json.IsString() && json.AsString().empty())) {
            type.Clear(target.Address());
            return true;
        }
        if (type.MakeContent) Read(json, {type.MakeContent(target.Address()), *type.Element});
        return type.MakeContent != nullptr;
    }

    bool ReadList(const JsonValue& json, ValueRef list) {
        // The shape is checked before anything is cleared, so JSON of the wrong kind leaves the
        // old list intact. An element that fails later does not bring the old elements back.
        if (!list.Type().AddElement || !(json.IsArray() || json.IsNull())) return false;
        list.Type().Clear(list.Address());
        for (std::size_t i = 0; i < json.Size(); ++i) {
            // The step is removed only after a successful read. An exception skips the removal,
            // and that is how Path can still name the place.
            _path.emplace_back(i);
            list.Type().AddElement(list.Address(), [&](ValueRef element) { Read(json.AsArray()[i], element); });
            _path.pop_back();
        }
        return true;
    }

    bool ReadMap(const JsonValue& json, ValueRef map) {
        if (!map.Type().AddEntry || !(json.IsObject() || json.IsNull())) return false;
        map.Type().Clear(map.Address());
        if (json.IsNull()) return true;
        for (const auto& [name, member] : json.AsObject()) {
            _path.emplace_back(name);
            map.Type().AddEntry(map.Address(), [&](ValueRef key, ValueRef value) {
                // The name is read as a JSON string, so keys convert like other values: "12" can
                // fill an integer key through IntegerOf.
                Read(name, key);
                Read(member, value);
            });
            _path.pop_back();
        }
        return true;
    }

    bool ReadRecord(const JsonValue& json, ValueRef record) {
        if (!json.IsObject()) return false;
        const FieldTable& table = record.Type().Table();
        // This has to come before the members are read, as it would otherwise wipe what they have
        // just stored.
        for (const FieldInfo& field : table.All()) {
            if (field.IsZeroWhenAbsent) Member(field, record.Address()).Write([&](ValueRef value) { Zero(value); });
        }
        for (const auto& [name, member] : json.AsObject()) {
            // Names that differ only in case can find the same field; the later one is then read
            // over the earlier.
            const FieldInfo* field = table.FindByKey(name);
            if (!field) continue;
            _path.emplace_back(name);
            Member(*field, record.Address()).Write([&](ValueRef value) { Read(member, value); });
            _path.pop_back();
        }
        // Runs once the members are in place, and is not reached if one of them throws.
        table.RunAfterRead(record.Address());
        return true;
    }

    // Gives a member the value that makes the writer leave it out.
    void Zero(ValueRef value) {
        // An observable passes the request on to its content.
        if (value.Type().Edit) return value.Type().Edit(value.Address(), [&](ValueRef inner) { Zero(inner); });
        switch (value.Type().Kind) {
        case TypeKind::Bool:
        case TypeKind::Integer:
        case TypeKind::Float:
        case TypeKind::Double:
        case TypeKind::Enum: return Read(0, value);
        // An empty object zeroes just those fields of the record that are marked IsZeroWhenAbsent,
        // and runs its RunAfterRead.
        case TypeKind::Record: return Read(JsonObject(), value);
        case TypeKind::Text:
        case TypeKind::Custom: return;
        default: return Read(nullptr, value);
        }
    }

    // The names are views of the keys in the JSON being read, so that JSON must outlive any call
    // to Path.
    std::vector<Step> _path;
};

} // namespace

void ReadJson(const JsonValue& json, ValueRef target) {
    // Declared outside the try block, so that its path is still there when the error is caught. A
    // failure at the root has no steps, and its message stays without a path.
    JsonReader reader;
    try {
        reader.Read(json, target);
    } catch (const std::exception& error) {
        const std::string path = reader.Path();
        throw JsonError(path.empty() ? error.what() : fmt::format("{} Path '{}'.", error.what(), path));
    }
}

} // namespace vallowyn
