// The two readers behind JsonValue::Parse, apart so that each can be held against the other.
#pragma once

#include <optional>
#include <string_view>

#include "base/json/Json.h"

namespace vallowyn::json_readers {

// Reads well-formed JSON straight into a value, and gives nothing for any text that it does not accept as it stands.
// What it accepts, the full reader accepts as the same value; the rest is left to the full reader.
std::optional<JsonValue> ReadDirectly(std::string_view text);

// Reads any text that the JSON grammar allows, and throws JsonError, which says where the text goes wrong, for the
// rest.
JsonValue ReadFully(std::string_view text);

} // namespace vallowyn::json_readers
