#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 throughout. Each byte that is no part of a valid sequence counts as one replacement character.
namespace vallowyn {

inline constexpr char32_t ReplacementCharacter = U'\uFFFD';

// Reads the code point at `position`, which lies inside the text, and moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);

bool IsValidUtf8(std::string_view text);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
std::u16string ToUtf16(std::string_view text);

// The length in UTF-16 units, in which the limits on names and messages are stated.
int Utf16Length(std::string_view text);
// The longest start of the text that has at most that many UTF-16 units. It never cuts a character in two.
std::string TruncateUtf16(std::string_view text, int maxUnits);

} // namespace vallowyn
