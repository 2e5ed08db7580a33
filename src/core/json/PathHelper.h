#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/Json.h"

namespace vallowyn {

// Reads and extends JSON objects along dotted paths. A text that is not JSON of the right kind throws JsonError.
struct PathHelper {
    static std::vector<std::string> GetPaths(std::string_view key);
    static bool IsNested(std::string_view key);
    static std::string GetRootPath(std::string_view key);
    static bool IsArray(std::string_view sourceData);

    // The value at a path such as "grids[0].locks", if there is one.
    static std::optional<JsonValue> GetJsonFromPath(std::string_view key, std::string_view sourceData);

    // The source with an object or an array merged in at the path. Objects merge member by member, arrays are joined,
    // a null changes nothing that is there, and any other value replaces it.
    static JsonValue Add(std::string_view key, std::string_view jsonStringToAdd, std::string_view sourceData);
};

} // namespace vallowyn
