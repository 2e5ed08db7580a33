#include "sdk/local/WordListFilter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/text/Strings.h"

namespace vallowyn {
namespace {

// Unacceptable wherever they stand in a word.
constexpr std::string_view Stems[] = {"arsehole", "asshole", "bastard", "bitch",    "bollock", "bullshit",
                                      "dickhead", "faggot",  "fuck",    "shithead", "wanker",  "whore"};

// Unacceptable only on their own, or in the plural.
constexpr std::string_view Words[] = {"arse",  "ass",    "cock", "cunt",   "dick", "piss", "pissed",
                                      "prick", "retard", "shit", "shitty", "slut", "twat", "wank"};

// The bytes of letters beyond ASCII count as letters too, so such a word is never cut in two.
bool IsWordByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte >= 0x80;
}

std::string Undisguised(std::string_view word) {
    constexpr std::string_view Digits = "013457";
    constexpr std::string_view Letters = "oieast";
    std::string plain = ToLower(word);
    for (char& character : plain) {
        if (const std::size_t at = Digits.find(character); at != std::string_view::npos) character = Letters[at];
    }
    return plain;
}

bool IsUnacceptable(std::string_view word) {
    // "455" is a number.
    if (word.find_first_not_of("0123456789") == std::string_view::npos) return false;

    const std::string plain = Undisguised(word);
    const auto isInside = [&](std::string_view stem) { return ContainsText(plain, stem); };
    const auto isWhole = [&](std::string_view listed) { return plain == listed || plain == std::string(listed) + 's'; };
    return std::ranges::any_of(Stems, isInside) || std::ranges::any_of(Words, isWhole);
}

} // namespace

std::string WordListFilter::ReplaceAll(std::string_view text) const {
    std::string filtered(text);
    for (auto start = filtered.begin(); start != filtered.end();) {
        const auto end = std::find_if_not(start, filtered.end(), IsWordByte);
        if (IsUnacceptable(std::string_view(start, end))) std::fill(start, end, '*');
        start = std::find_if(end, filtered.end(), IsWordByte);
    }
    return filtered;
}

} // namespace vallowyn
