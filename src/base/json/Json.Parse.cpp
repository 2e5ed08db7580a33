/*
 * Turns JSON text into a JsonValue with two readers. Parse first tries DirectReader, a recursive
 * descent over the caller's text that refuses without a reason. After a refusal the same text is
 * read again from its start by nlohmann's SAX parser, whose events TreeBuilder joins into a tree
 * or turns into a JsonError. Where both accept a text they must give the same value, so a change
 * to numbers, repeated names or depth in one needs its match in the other. Text with unquoted
 * names first goes through QuoteNames.
 */
#include "base/json/Json.Parse.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/text/Strings.h"

namespace vallowyn {
namespace {

// Builds a JsonValue from the events of the parser.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonValue Take() { return std::move(_root); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(std::int64_t number) override { return Add(number); }
    // The parser reports whole numbers without a minus sign here. 9223372036854775807 stays an
    // integer and 9223372036854775808 becomes a double; without the range test, the cast to a
    // signed integer would turn it negative.
    bool number_unsigned(std::uint64_t number) override {
        return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    // JSON text has no binary values; this event belongs to the binary formats that nlohmann also
    // reads.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonObject()); }
    bool start_array(std::size_t) override { return Open(JsonArray()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        // The name waits for the value that comes next. One field serves any depth, since Place
        // uses the name as soon as a nested object opens, before the names inside it arrive.
        _name = std::move(name);
        return true;
    }

    // The parser's message ends by quoting the input, which may hold a secret; only the place and the reason are kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        std::string_view message = error.what();
        // The message begins with a tag in brackets, which ends at the first space. With no space,
        // npos + 1 wraps to 0 and nothing is cut.
        message.remove_prefix(message.find(' ') + 1);
        // Throwing here unwinds through the parser, so ReadFully need not look at what sax_parse
        // returns.
        throw JsonError(fmt::format("Malformed JSON: {}.", message.substr(0, message.find("; last read"))));
    }

private:
    // Puts a value at the root, at the end of the innermost open array or under _name in the
    // innermost open object, and returns it in its final place, because Open keeps that address.
    JsonValue& Place(JsonValue value) {
        if (_open.empty()) return _root = std::move(value);
        JsonValue& parent = *_open.back();
        return parent.IsArray() ? parent.Append(std::move(value)) : parent.Set(_name, std::move(value));
    }

    bool Add(JsonValue value) {
        Place(std::move(value));
        return true;
    }

    bool Open(JsonValue container) {
        // _open holds the containers around the new one, so the 64th level is accepted and the
        // 65th throws. DirectReader draws its line at the same depth.
        if (_open.size() == JsonValue::MaxDepth) {
            throw JsonError(fmt::format("Malformed JSON: nested deeper than {} levels.", JsonValue::MaxDepth));
        }
        // The pointer stays good while the container is open: new values go to the innermost
        // container, so a parent does not grow, and move its children, until Close has dropped the
        // child's pointer.
        _open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    // The lowest entry of _open points at this field, so the builder must stay where it is during
    // a parse.
    JsonValue _root;
    std::vector<JsonValue*> _open;
    std::string _name;
};

// Reads a text in one pass, with no copy of a token before its value. It refuses what the full reader refuses, and also
// what is rare enough to leave to it: a number that does not fit a double as it is, a document nested too deep.
class DirectReader {
public:
    // Keeps pointers into the text, which must outlive the reader. The strings in the result are
    // copies.
    explicit DirectReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    std::optional<JsonValue> Read() {
        // The full reader passes over a byte order mark.
        if (_end - _at >= 3 && std::string_view(_at, 3) == "\xEF\xBB\xBF") _at += 3;
        JsonValue value;
        SkipSpace();
        if (!ReadValue(value, 0)) return std::nullopt;
        SkipSpace();
        // Anything left over, as in "1 2", makes the whole text malformed.
        if (_at != _end) return std::nullopt;
        return value;
    }

private:
    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
    }

    bool Take(char expected) {
        if (_at == _end || *_at != expected) return false;
        ++_at;
        return true;
    }

    bool TakeWord(std::string_view word) {
        // Near the end substr gives fewer characters, so "tru" compares unequal and nothing is
        // read past the end. What follows the word is left to the caller: in "truex" the x is
        // refused there.
        if (std::string_view(_at, static_cast<std::size_t>(_end - _at)).substr(0, word.size()) != word) return false;
        _at += word.size();
        return true;
    }

    // `depth` is the number of arrays and objects around the value.
    bool ReadValue(JsonValue& value, int depth) {
        if (_at == _end) return false;
        switch (*_at) {
        case '{': return ReadObject(value, depth + 1);
        case '[': return ReadArray(value, depth + 1);
        case '"': {
            std::string text;
            if (!ReadString(text)) return false;
            value = JsonValue(std::move(text));
            return true;
        }
        case 't': value = JsonValue(true); return TakeWord("true");
        case 'f': value = JsonValue(false); return TakeWord("false");
        // The value is left alone, because the callers pass a new one, which is already null.
        case 'n': return TakeWord("null");
        default: return ReadNumber(value);
        }
    }

    bool ReadObject(JsonValue& value, int depth) {
        if (depth > JsonValue::MaxDepth) return false;
        ++_at;
        JsonObject members;
        SkipSpace();
        // An empty object ends here. After a comma the loop demands another name, so {"a":1,} is
        // refused by ReadString.
        if (!Take('}')) {
            do {
                SkipSpace();
                std::string name;
                if (!ReadString(name)) return false;
                SkipSpace();
                if (!Take(':')) return false;
                SkipSpace();
                JsonValue member;
                if (!ReadValue(member, depth)) return false;
                // A name given twice keeps its first place and its last value, as the full reader has it.
                members.insert_or_assign(std::move(name), std::move(member));
                SkipSpace();
            } while (Take(','));
            if (!Take('}')) return false;
        }
        value = JsonValue(std::move(members));
        return true;
    }

    bool ReadArray(JsonValue& value, int depth) {
        if (depth > JsonValue::MaxDepth) return false;
        ++_at;
        JsonArray elements;
        SkipSpace();
        if (!Take(']')) {
            do {
                SkipSpace();
                // The element is read straight into the vector. Its reference holds because nested
                // arrays fill vectors of their own, and this one grows again only in the next
                // round.
                if (!ReadValue(elements.emplace_back(), depth)) return false;
                SkipSpace();
            } while (Take(','));
            if (!Take(']')) return false;
        }
        value = JsonValue(std::move(elements));
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The grammar's numbers only: no plus sign, no leading zero, digits on both sides of the point.
    bool ReadNumber(JsonValue& value) {
        const char* const start = _at;
        const bool isNegative = Take('-');
        if (_at == _end || !IsDigit(*_at)) return false;
        // After a leading zero no further digits are taken: of "01" the 0 is read, and the caller
        // refuses the 1 left over.
        if (!Take('0')) {
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        bool isWhole = true;
        if (Take('.')) {
            isWhole = false;
            if (_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            isWhole = false;
            ++_at;
            if (!Take('+')) Take('-');
            if (_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        // The spelling decides the kind, not the value: 1 becomes an integer, while 1.0 and 1e0
        // become doubles.
        if (isWhole) {
            // Whole numbers past 64 bits become doubles, and those past a signed 64 bits too, as the full reader has
            // it.
            if (isNegative) {
                std::int64_t number = 0;
                // The characters are already checked, so failure here means out of range:
                // -9223372036854775809 falls through to the double below.
                if (std::from_chars(start, _at, number).ec == std::errc()) {
                    value = JsonValue(number);
                    return true;
                }
            } else {
                std::uint64_t number = 0;
                if (std::from_chars(start, _at, number).ec == std::errc()) {
                    value = std::in_range<std::int64_t>(number) ? JsonValue(static_cast<std::int64_t>(number))
                                                                : JsonValue(static_cast<double>(number));
                    return true;
                }
            }
        }
        // A double that overflows, or underflows, is left to the full reader.
        double number = 0;
        if (std::from_chars(start, _at, number).ec != std::errc()) return false;
        value = JsonValue(number);
        return true;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // The four hex digits after "\u".
    bool ReadCodeUnit(std::uint32_t& unit) {
        // One test covers the four reads below.
        if (_end - _at < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(*_at++);
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which ReadEscape sees to. For 0xE9
    // the second branch writes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    static void AppendUtf8(std::string& text, std::uint32_t point) {
        if (point < 0x80) {
            text += static_cast<char>(point);
        } else if (point < 0x800) {
            text += static_cast<char>(0xC0 | (point >> 6));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            text += static_cast<char>(0xE0 | (point >> 12));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (point >> 18));
            text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        }
    }

    bool ReadEscape(std::string& text) {
        if (_at == _end) return false;
        switch (*_at++) {
        case '"': text += '"'; return true;
        case '\\': text += '\\'; return true;
        case '/': text += '/'; return true;
        case 'b': text += '\b'; return true;
        case 'f': text += '\f'; return true;
        case 'n': text += '\n'; return true;
        case 'r': text += '\r'; return true;
        case 't': text += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t point = 0;
        // A low surrogate may not come first; a high one must be followed at once by an escaped
        // low one.
        if (!ReadCodeUnit(point) || (point >= 0xDC00 && point <= 0xDFFF)) return false;
        if (point >= 0xD800 && point <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!TakeWord("\\u") || !ReadCodeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(text, point);
        return true;
    }

    // The length of the well-formed UTF-8 sequence at `_at`, which starts with a byte of 0x80 or more; 0 for none.
    std::size_t Utf8Length() const {
        const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(_at[i]); };
        // The length is tested before the byte is read, so a sequence cut off by the end of the
        // text counts as malformed.
        const auto follows = [&](std::ptrdiff_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
            return _end - _at > i && byte(i) >= low && byte(i) <= high;
        };
        const unsigned char lead = byte(0);
        if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
        // The narrower ranges for the second byte refuse overlong forms after E0 and F0,
        // surrogates after ED, and points above 0x10FFFF after F4. The leads C0 and C1, which
        // could only be overlong, reach the final 0.
        if (lead == 0xE0) return follows(1, 0xA0) && follows(2) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return follows(1) && follows(2) ? 3 : 0;
        if (lead == 0xED) return follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
        if (lead == 0xF0) return follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3) return follows(1) && follows(2) && follows(3) ? 4 : 0;
        if (lead == 0xF4) return follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
        return 0;
    }

    bool ReadString(std::string& text) {
        if (!Take('"')) return false;
        for (;;) {
            const char* const run = _at;
            while (_at != _end && *_at != '"' && *_at != '\\' && static_cast<unsigned char>(*_at) >= 0x20 &&
                   static_cast<unsigned char>(*_at) < 0x80) {
                ++_at;
            }
            // A plain run is appended whole. The loop then stands at the end, a quote, a
            // backslash, a control character or a byte of 0x80 or more, and the branches below
            // take these in turn.
            text.append(run, _at);
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c == '\\') {
                ++_at;
                if (!ReadEscape(text)) return false;
            } else if (c < 0x20) {
                return false;
            } else {
                const std::size_t length = Utf8Length();
                if (length == 0) return false;
                text.append(_at, length);
                _at += length;
            }
        }
    }

    const char* _at;
    const char* const _end;
};

// The length of the quoted string at the start of the text, with its quotes.
std::size_t QuotedLength(std::string_view text) {
    // Starts past the opening quote and steps over a backslash together with the next character,
    // so an escaped quote does not end the string. Without a closing quote the result exceeds the
    // text, and substr in QuoteNames cuts it back.
    std::size_t end = 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    return end + 1;
}

// Puts quotes around every bare word that stands before a colon.
std::string QuoteNames(std::string_view text) {
    constexpr std::string_view WordCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$";
    std::string quoted;
    while (!text.empty()) {
        const bool isWord = WordCharacters.find(text.front()) != std::string_view::npos;
        const std::size_t length = isWord                ? text.find_first_not_of(WordCharacters)
                                   : text.front() == '"' ? QuotedLength(text)
                                                         : 1;
        const std::string_view token = text.substr(0, length);
        text.remove_prefix(token.size());
        // The text now starts after the token, so this looks at what follows the word: {delay:
        // true} becomes {"delay": true}, with true left bare. Quoted strings pass as one token, so
        // a word and colon inside them stay untouched.
        quoted += isWord && TrimView(text).starts_with(':') ? fmt::format("\"{}\"", token) : token;
    }
    return quoted;
}

} // namespace

namespace json_readers {

std::optional<JsonValue> ReadDirectly(std::string_view text) {
    return DirectReader(text).Read();
}

JsonValue ReadFully(std::string_view text) {
    TreeBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return builder.Take();
}

} // namespace json_readers

// Well-formed text, which is nearly all that the game reads, is read directly; the full reader says what is wrong
// with the rest.
JsonValue JsonValue::Parse(std::string_view text, JsonSyntax syntax) {
    // The inner call uses the default strict syntax, so this recurses once.
    if (syntax == JsonSyntax::UnquotedNames) return Parse(QuoteNames(text));
    if (std::optional<JsonValue> value = json_readers::ReadDirectly(text)) return std::move(*value);
    return json_readers::ReadFully(text);
}

std::optional<JsonValue> JsonValue::TryParse(std::string_view text, JsonSyntax syntax) {
    try {
        return Parse(text, syntax);
    } catch (const JsonError&) {
        // Other exceptions, such as a failed allocation, still reach the caller.
        return std::nullopt;
    }
}

} // namespace vallowyn
