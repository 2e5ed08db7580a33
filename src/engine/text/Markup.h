#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace vallowyn {

// A stretch of characters that share one look. It begins where the one before it ends.
struct TextSpan {
    size_t End = 0;
    float Scale = 1; // of the text's own size
    std::optional<Color> Fill;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const TextSpan&) const = default;
};

// Characters with their looks.
struct StyledText {
    std::u32string Characters;
    std::vector<TextSpan> Spans;

    // Takes every character as it stands.
    static StyledText Plain(std::string_view text);

    // Reads <b>, <i>, <color=#F80>, <size=48>, <size=+8>, <size=80%>, <br> and <noparse>. Anything else is text.
    static StyledText Parse(std::string_view markup, float fontSize);
};

// Makes text that a player wrote safe to put inside markup: it shows exactly as written.
std::string EscapeMarkup(std::string_view text);

} // namespace vallowyn
