#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vallowyn::server {

// Objects keep their keys in byte order, which is the order of the realtime tree.
using Json = nlohmann::json;

// Reads a request's body, which must be an object of modest depth. No body reads as an empty object.
Json ParseBody(std::string_view body);

// Compact text. Bytes that are not UTF-8, which only an address can bring in, are replaced.
std::string Dump(const Json& value);

bool EqualIgnoringCase(std::string_view left, std::string_view right);

// An object's member, or null.
const Json& Member(const Json& object, std::string_view key);

// The same whatever the key's letter case, which is how the game reads its sheets.
const Json& Loosely(const Json& object, std::string_view key);

// The game leaves default values out, so an absent member reads as one. A member of the wrong kind is refused.

std::string Text(const Json& object, std::string_view key);
double Number(const Json& object, std::string_view key);
std::int32_t Integer(const Json& object, std::string_view key);

// The position in `names` of an enumeration value that is given by name or by number.
std::size_t Choice(const Json& object, std::string_view key, std::span<const std::string_view> names);

} // namespace vallowyn::server
