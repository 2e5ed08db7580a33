/*
 * Turns UTF-8 text, with or without markup, into code points and contiguous spans of equal look.
 * The reader eats its input from the front: a recognised tag changes the current look, and
 * everything else goes through Take to Add, which decodes it under that look. The last span ends
 * at the character count, so a layout can walk the spans and meet every character.
 */
#include "engine/text/Markup.h"

#include <algorithm>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "base/text/Utf.h"

namespace vallowyn {
namespace {

constexpr std::string_view EndOfLiteral = "</noparse>";
// Counts both brackets, so a lone "<" in prose looks no further than 32 bytes for its ">".
constexpr size_t LongestTag = 32;
constexpr float SmallestScale = 0.05f;
constexpr float LargestScale = 20;

std::string_view Unquoted(std::string_view value) {
    const bool isQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

// Walks through markup once. Each kind of tag nests by itself, so "<b><i></b></i>" does what its writer meant.
class MarkupReader {
public:
    MarkupReader(std::string_view markup, float fontSize) : _rest(markup), _fontSize(fontSize) {}

    StyledText Read() && {
        while (!_rest.empty()) {
            const size_t close = _rest.front() == '<' ? _rest.substr(0, LongestTag).find('>') : _rest.npos;
            if (close != _rest.npos && Apply(ToLower(_rest.substr(1, close - 1)))) {
                _rest.remove_prefix(close + 1);
                if (_isLiteral) ReadLiteral();
            } else {
                // The search starts at 1, so a "<" that opens no tag is taken as text and the loop
                // still advances. Cutting before "<" cannot split a UTF-8 sequence, as that byte
                // is ASCII.
                Take(_rest.find('<', 1));
            }
        }
        return std::move(_text);
    }

private:
    // Returns whether the tag means something.
    bool Apply(std::string_view tag) {
        if (tag == "b" || tag == "/b") {
            // Stops at 0, so a stray closing tag cannot cancel a later opening one.
            _bold = std::max(0, _bold + (tag == "b" ? 1 : -1));
        } else if (tag == "i" || tag == "/i") {
            _italic = std::max(0, _italic + (tag == "i" ? 1 : -1));
        } else if (tag == "br") {
            Add("\n");
        } else if (tag == "noparse") {
            _isLiteral = true;
        } else if (tag == "/color") {
            if (!_colors.empty()) _colors.pop_back();
        } else if (tag == "/size") {
            if (!_scales.empty()) _scales.pop_back();
        } else if (tag.starts_with("color=")) {
            return Push(_colors, Color::Parse(Unquoted(tag.substr(6))));
        } else if (tag.starts_with("size=")) {
            return Push(_scales, ParseScale(Unquoted(tag.substr(5))));
        } else {
            return false;
        }
        return true;
    }

    // A value that does not parse leaves the stack alone and makes Apply return false, so the tag
    // shows as text.
    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    // At a font size of 40, "48" gives 48 / 40 = 1.2, "+8" gives 8 / 40 + 1 = 1.2, and "80%" gives
    // 0.8. The base is the text's own size, not an enclosing size tag.
    std::optional<float> ParseScale(std::string_view value) const {
        const bool isPercent = value.ends_with('%');
        const bool isRelative = value.starts_with('+') || value.starts_with('-');
        const std::optional<float> number = ParseFloat(value.substr(0, value.size() - isPercent));
        if (!number) return std::nullopt;
        return std::clamp(*number / (isPercent ? 100 : _fontSize) + float(isRelative), SmallestScale, LargestScale);
    }

    // Without a closing tag, the literal runs to the end of the markup.
    void ReadLiteral() {
        Take(_rest.find(EndOfLiteral));
        _rest.remove_prefix(std::min(_rest.size(), EndOfLiteral.size()));
        _isLiteral = false;
    }

    void Take(size_t length) {
        Add(_rest.substr(0, length));
        _rest.remove_prefix(std::min(length, _rest.size()));
    }

    void Add(std::string_view text) {
        if (text.empty()) return;
        TextSpan span{.End = _text.Characters.size(),
                      .Scale = _scales.empty() ? 1 : _scales.back(),
                      .Fill = _colors.empty() ? std::nullopt : std::optional(_colors.back()),
                      .Bold = _bold > 0,
                      .Italic = _italic > 0};
        // Both Ends equal the current character count here, so the comparison comes down to the
        // look, and text of an unchanged look extends the last span.
        if (_text.Spans.empty() || _text.Spans.back() != span) _text.Spans.push_back(span);
        _text.Characters += DecodeUtf8(text);
        _text.Spans.back().End = _text.Characters.size();
    }

    std::string_view _rest;
    float _fontSize;
    StyledText _text;
    int _bold = 0;
    int _italic = 0;
    bool _isLiteral = false;
    std::vector<Color> _colors;
    std::vector<float> _scales;
};

} // namespace

StyledText StyledText::Plain(std::string_view text) {
    StyledText plain{DecodeUtf8(text)};
    if (!text.empty()) plain.Spans.push_back({plain.Characters.size()});
    return plain;
}

StyledText StyledText::Parse(std::string_view markup, float fontSize) {
    return MarkupReader(markup, fontSize).Read();
}

std::string EscapeMarkup(std::string_view text) {
    // Each bracket is wrapped by itself, so the text cannot close the wrapping.
    return ReplaceAll(text, "<", "<noparse><</noparse>");
}

} // namespace vallowyn
