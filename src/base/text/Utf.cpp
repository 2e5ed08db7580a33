/*
 * Everything here that reads UTF-8 goes through NextCodePoint, and EncodeUtf8 writes through
 * AppendUtf8. The readers walk a byte position that moves by at least one on each call, so their
 * loops end on malformed input too. Lengths in UTF-16 are counted from the decoded code points.
 */
#include "base/text/Utf.h"

#include <bit>

namespace vallowyn {
namespace {

constexpr char32_t FirstSupplementary = 0x10000;

bool IsScalarValue(char32_t codePoint) {
    // Surrogates are halves of UTF-16 pairs, not characters, so UTF-8 may not encode them.
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

int Utf8Size(char32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < FirstSupplementary ? 3 : 4;
}

int Utf16Size(char32_t codePoint) {
    return codePoint < FirstSupplementary ? 1 : 2;
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;

    // The leading one bits give the sequence's length: 0xE2 has three. A single one marks a
    // continuation byte, which cannot start a sequence.
    const int size = std::countl_one(lead);
    if (size < 2 || size > 4) return ReplacementCharacter;
    const std::string_view tail = text.substr(position, size - 1);
    if (std::ssize(tail) != size - 1) return ReplacementCharacter;

    char32_t codePoint = lead & (0x7F >> size);
    for (const char c : tail) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) return ReplacementCharacter;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // The size check refuses overlong forms: C0 80 decodes to 0, which needs one byte, not two.
    if (!IsScalarValue(codePoint) || Utf8Size(codePoint) != size) return ReplacementCharacter;
    // Only success skips the tail. After a failure the next call starts at the byte behind the
    // lead.
    position += tail.size();
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsScalarValue(codePoint)) codePoint = ReplacementCharacter;
    constexpr char32_t LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int tailSize = Utf8Size(codePoint) - 1;
    text += static_cast<char>(LeadMarks[tailSize] | codePoint >> (6 * tailSize));
    for (int i = tailSize - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // A genuine U+FFFD in the text takes three bytes, so a replacement that moved one byte
        // marks an error.
        if (NextCodePoint(text, position) == ReplacementCharacter && position == start + 1) return false;
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    for (std::size_t position = 0; position < text.size();) codePoints += NextCodePoint(text, position);
    return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) AppendUtf8(text, codePoint);
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t codePoint : DecodeUtf8(text)) {
        if (codePoint < FirstSupplementary) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D; its low ten bits, 0x200,
            // give 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((codePoint - FirstSupplementary) >> 10));
            units += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
    }
    return units;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t position = 0; position < text.size();) units += Utf16Size(NextCodePoint(text, position));
    return units;
}

std::string TruncateUtf16(std::string_view text, int maxUnits) {
    std::size_t end = 0;
    int units = 0;
    for (std::size_t position = 0; position < text.size(); end = position) {
        units += Utf16Size(NextCodePoint(text, position));
        // Breaking skips the update of `end`, which stays before the character that did not fit.
        if (units > maxUnits) break;
    }
    return std::string(text.substr(0, end));
}

} // namespace vallowyn
