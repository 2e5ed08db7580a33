#pragma once

#include <string>
#include <string_view>

#include "base/json/Serialization.h"

namespace vallowyn {

// The JSON of saved sections, server bodies and database values, where the empty text stands for nothing at all.
// The rules for members and enums are those of base/json/Serialization.h.
struct JsonConverter {
    // The empty text for an empty pointer or optional.
    template <class T>
    static std::string Serialize(const T& toSerialize, JsonFormatting formatting = JsonFormatting::None) {
        const JsonValue json = ToJsonValue(toSerialize);
        return json.IsNull() ? "" : json.Dump(formatting);
    }

    // A default T for the empty text: ask for a shared_ptr or an optional to tell that from "{}". Throws JsonError.
    template <class T>
    static T Deserialize(std::string_view serialized) {
        return serialized.empty() ? T() : FromJson<T>(serialized);
    }
};

} // namespace vallowyn
