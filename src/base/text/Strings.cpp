/*
 * Trims, splits, compares and percent-encodes text byte by byte. Case folding touches ASCII
 * letters alone, so the bytes of other UTF-8 characters pass through unchanged and the locale has
 * no say. The comparisons build on CompareIgnoreCase or ToLower, and replacing is splitting and
 * joining again.
 */
#include "base/text/Strings.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace vallowyn {
namespace {

constexpr std::string_view Blanks = " \t\n\v\f\r";

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsUnreserved(char c) {
    // Lower and Upper differ for ASCII letters and nothing else, which makes this a letter test.
    return Lower(c) != Upper(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

// The result points into `text` and must not outlive it.
std::string_view TrimView(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

bool IsBlank(std::string_view text) {
    return TrimView(text).empty();
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

// Gives at least one part and keeps empty ones: "a,,b" makes three, and the empty text makes one.
// An empty separator would match forever without moving on, so it yields the whole text as a
// single part.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // Counting the parts first lets the vector allocate once.
    std::size_t count = 1;
    for (std::size_t at = text.find(separator); !separator.empty() && at != text.npos;
         at = text.find(separator, at + separator.size()))
        ++count;
    parts.reserve(count);
    while (!separator.empty()) {
        const std::size_t end = text.find(separator);
        if (end == std::string_view::npos) break;
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> SplitTrimmed(std::string_view text, char separator) {
    // Unlike Split, the empty text gives no parts here; a text of blanks still gives one empty
    // part.
    if (text.empty()) return {};
    std::vector<std::string> parts = Split(text, separator);
    for (std::string& part : parts) part = Trim(part);
    return parts;
}

bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement) {
    // Replacements are not searched again, so replacing "a" by "aa" in "aa" ends with "aaaa".
    return Join(Split(text, part), replacement);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = Upper(c);
    return upper;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CompareIgnoreCase(left, right) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, and the size test in EqualsIgnoreCase then fails.
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ContainsText(ToLower(text), ToLower(part));
}

int CompareIgnoreCase(std::string_view left, std::string_view right) {
    const std::size_t shared = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < shared; ++i) {
        // Compared as unsigned bytes, so that characters beyond ASCII sort after it even where
        // char is signed.
        const int order = static_cast<unsigned char>(Upper(left[i])) - static_cast<unsigned char>(Upper(right[i]));
        if (order != 0) return order;
    }
    // When the shared part is equal, the shorter text comes first: "ab" against "abc" gives 0 - 1
    // = -1.
    return (left.size() > shared) - (right.size() > shared);
}

std::size_t IgnoreCaseHash::operator()(std::string_view text) const {
    // Must fold the same letters as EqualsIgnoreCase, so that texts equal under it share a hash.
    return std::hash<std::string>()(ToLower(text));
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else {
            // Without the cast, a byte above 127 could be formatted as a negative number.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        const std::string_view digits = text.substr(i + 1, 2);
        unsigned char byte = 0;
        // Both characters must be hexadecimal digits; "%4" at the end or "%zz" makes the whole
        // text fail. A plus sign is not decoded to a blank.
        if (std::from_chars(digits.begin(), digits.end(), byte, 16).ptr - digits.begin() != 2) return std::nullopt;
        decoded += static_cast<char>(byte);
        i += 2;
    }
    return decoded;
}

} // namespace vallowyn
