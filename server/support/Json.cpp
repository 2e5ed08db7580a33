/*
 * Reads members out of JSON requests and refuses those of the wrong kind. Text, Number and Choice
 * look a member up through Member, which gives a shared null for an absent one, so absent and null
 * both read as the default.
 */
#include "server/support/Json.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "server/support/Refusal.h"

namespace vallowyn::server {
namespace {

constexpr int MaxDepth = 16;
const Json Null;

} // namespace

Json ParseBody(std::string_view body) {
    if (body.empty()) return Json::object();
    const auto boundDepth = [](int depth, Json::parse_event_t, Json&) {
        // The outermost object has depth 0, so parts at depth 16 pass and those at 17 are refused
        // during parsing.
        Require(depth <= MaxDepth, Refused::Malformed, "NestedTooDeeply");
        return true;
    };
    // With exceptions off, malformed text gives a discarded value, which is no object and fails
    // the next check.
    Json parsed = Json::parse(body, boundDepth, false);
    RequireWellFormed(parsed.is_object());
    return parsed;
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::equal(left, right, {}, lower, lower);
}

const Json& Member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? Null : *found;
}

const Json& Loosely(const Json& object, std::string_view key) {
    if (!object.is_object()) return Null;
    // Keys come in byte order and the first match wins: "Name" is taken before "name".
    for (auto member = object.begin(); member != object.end(); ++member)
        if (EqualIgnoringCase(member.key(), key)) return *member;
    return Null;
}

std::string Text(const Json& object, std::string_view key) {
    const Json& value = Member(object, key);
    if (value.is_null()) return {};
    RequireWellFormed(value.is_string());
    return value.get<std::string>();
}

double Number(const Json& object, std::string_view key) {
    const Json& value = Member(object, key);
    if (value.is_null()) return 0;
    RequireWellFormed(value.is_number());
    return value.get<double>();
}

std::int32_t Integer(const Json& object, std::string_view key) {
    const double value = Number(object, key);
    // Accepts 2.0 but not 2.5, and nothing beyond 2147483647 either way, since casting a double
    // out of range is undefined.
    RequireWellFormed(std::abs(value) <= std::numeric_limits<std::int32_t>::max() && value == std::floor(value));
    return static_cast<std::int32_t>(value);
}

std::size_t Choice(const Json& object, std::string_view key, std::span<const std::string_view> names) {
    const auto position = Member(object, key).is_string() ? std::ranges::find(names, Text(object, key)) - names.begin()
                                                          : Integer(object, key);
    // An unknown name is found at the end, so its position equals the size and is refused. An
    // absent member gives 0, the first name.
    RequireWellFormed(position >= 0 && position < std::ssize(names));
    return static_cast<std::size_t>(position);
}

} // namespace vallowyn::server
