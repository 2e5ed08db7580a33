#include "base/json/Json.h"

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
    bool number_unsigned(std::uint64_t number) override {
        return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonObject()); }
    bool start_array(std::size_t) override { return Open(JsonArray()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        _name = std::move(name);
        return true;
    }

    // The parser's message ends by quoting the input, which may hold a secret; only the place and the reason are kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        std::string_view message = error.what();
        message.remove_prefix(message.find(' ') + 1);
        throw JsonError(fmt::format("Malformed JSON: {}.", message.substr(0, message.find("; last read"))));
    }

private:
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
        if (_open.size() == JsonValue::MaxDepth) {
            throw JsonError(fmt::format("Malformed JSON: nested deeper than {} levels.", JsonValue::MaxDepth));
        }
        _open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    JsonValue _root;
    std::vector<JsonValue*> _open;
    std::string _name;
};

// The length of the quoted string at the start of the text, with its quotes.
std::size_t QuotedLength(std::string_view text) {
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
        quoted += isWord && TrimView(text).starts_with(':') ? fmt::format("\"{}\"", token) : token;
    }
    return quoted;
}

} // namespace

JsonValue JsonValue::Parse(std::string_view text, JsonSyntax syntax) {
    if (syntax == JsonSyntax::UnquotedNames) return Parse(QuoteNames(text));
    TreeBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return builder.Take();
}

std::optional<JsonValue> JsonValue::TryParse(std::string_view text, JsonSyntax syntax) {
    try {
        return Parse(text, syntax);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

} // namespace vallowyn
