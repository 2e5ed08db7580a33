/*
 * Reads whole-number arguments for routes, wraps values as response bodies, and cuts text into
 * pieces.
 */
#include "server/support/Route.h"

#include <charconv>

namespace vallowyn::server {

std::int32_t Call::IntegerArgument(std::size_t index) const {
    const std::string& text = Arguments.at(index);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops at the first character it cannot use, so "12x" would pass as 12 without
    // the comparison of the end. Empty text and numbers beyond 32 bits are refused too.
    RequireWellFormed(error == std::errc() && end == text.data() + text.size());
    return value;
}

Response Bare(const Json& value) {
    return {.Body = Dump(value)};
}

Response Ok(Json value) {
    Json envelope{{"ResponseCode", "Ok"}};
    envelope["Response"] = std::move(value);
    return Bare(envelope);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a//b" gives "a", "" and "b"; empty text gives one empty piece.
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

} // namespace vallowyn::server
