#pragma once

#include <cstdint>

#include "base/json/Json.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

// The player's save, as the server sends it for one context.
struct UserDataResponse {
    // Unix seconds; below 1 when unknown.
    std::int64_t CreatedAt = 0;
    std::int64_t SavedAt = 0;

    // Group, then section key, then the section: either its text as a JSON string, or the JSON itself.
    JsonValue Data = JsonObject();

    static void Describe(Fields<UserDataResponse>& fields);
};

} // namespace vallowyn
