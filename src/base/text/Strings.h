#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everyday helpers for UTF-8 text. None depends on the locale: blanks and letter case are those of ASCII.
namespace vallowyn {

std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);

// Splits at every separator and keeps empty parts, so the empty text has one part.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// Splits a list as people write it: the parts are trimmed, and the empty text has none.
std::vector<std::string> SplitTrimmed(std::string_view text, char separator);

template <class Texts = std::vector<std::string>>
std::string Join(const Texts& parts, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& part : parts) {
        joined.append(before).append(part);
        before = separator;
    }
    return joined;
}

bool ContainsText(std::string_view text, std::string_view part);
std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
// Negative, zero or positive, as `left` sorts before, with or after `right`.
int CompareIgnoreCase(std::string_view left, std::string_view right);

// Hashes the keys of a map that ignores case.
struct IgnoreCaseHash {
    std::size_t operator()(std::string_view text) const;
};

// Compares the keys of a map that ignores case.
struct IgnoreCaseEqual {
    bool operator()(std::string_view left, std::string_view right) const { return EqualsIgnoreCase(left, right); }
};

// Escapes all but letters, digits and "-._~", which makes the text safe as one segment or value of an address.
std::string PercentEncode(std::string_view text);
// Nothing when an escape is cut short or not hexadecimal. A plus stays a plus.
std::optional<std::string> PercentDecode(std::string_view text);

} // namespace vallowyn
