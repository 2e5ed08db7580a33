#include "base/json/Json.h"

#include <cmath>

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "base/text/Utf.h"

namespace vallowyn {
namespace {

// Writes a JsonValue as text.
class JsonPrinter {
public:
    explicit JsonPrinter(JsonFormatting formatting) : _isIndented(formatting == JsonFormatting::Indented) {}

    std::string Take() { return std::move(_text); }

    void Print(const JsonValue& value) {
        switch (value.Kind()) {
        case JsonKind::Null: _text += "null"; break;
        case JsonKind::Boolean: _text += value.AsBool() ? "true" : "false"; break;
        case JsonKind::Integer: _text += std::to_string(value.AsInt64()); break;
        case JsonKind::Float: PrintFloat(value.AsDouble()); break;
        case JsonKind::String: PrintString(value.AsString()); break;
        case JsonKind::Array:
            PrintEach('[', value.AsArray(), ']', [&](const JsonValue& element) { Print(element); });
            break;
        case JsonKind::Object:
            PrintEach('{', value.AsObject(), '}', [&](const JsonObject::value_type& member) {
                PrintString(member.first);
                _text += _isIndented ? ": " : ":";
                Print(member.second);
            });
            break;
        }
    }

private:
    void PrintFloat(double number) {
        const std::string text = ShortestText(number);
        if (!std::isfinite(number)) return PrintString(text);
        _text += text;
        // A whole number keeps its point, and so reads back as the kind it was.
        if (text.find_first_of(".E") == std::string::npos) _text += ".0";
    }

    // Invalid UTF-8 is replaced: one bad byte in a name must not make a whole save unreadable.
    // Runs of plain ASCII, most of any text and all of a stored sheet but its quotes, go over whole.
    void PrintString(std::string_view text) {
        _text += '"';
        for (std::size_t position = 0; position < text.size();) {
            const std::size_t plain = PlainRun(text, position);
            _text.append(text.substr(position, plain));
            if ((position += plain) == text.size()) break;
            switch (const char32_t c = NextCodePoint(text, position)) {
            case '"': _text += "\\\""; break;
            case '\\': _text += "\\\\"; break;
            case '\n': _text += "\\n"; break;
            case '\r': _text += "\\r"; break;
            case '\t': _text += "\\t"; break;
            default:
                if (c < ' ') {
                    _text += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    AppendUtf8(_text, c);
                }
            }
        }
        _text += '"';
    }

    // How many characters from `from` on are printable ASCII that needs no escape.
    static std::size_t PlainRun(std::string_view text, std::size_t from) {
        std::size_t end = from;
        while (end < text.size()) {
            const auto c = static_cast<unsigned char>(text[end]);
            if (c < ' ' || c >= 0x80 || c == '"' || c == '\\') break;
            ++end;
        }
        return end - from;
    }

    template <class Items, class PrintItem>
    void PrintEach(char opening, const Items& items, char closing, PrintItem printItem) {
        _text += opening;
        ++_depth;
        const char* separator = "";
        for (const auto& item : items) {
            _text += std::exchange(separator, ",");
            BreakLine();
            printItem(item);
        }
        --_depth;
        if (!items.empty()) BreakLine();
        _text += closing;
    }

    void BreakLine() {
        if (_isIndented) _text.append("\n").append(2 * _depth, ' ');
    }

    bool _isIndented;
    std::size_t _depth = 0;
    std::string _text;
};

} // namespace

std::string JsonValue::Dump(JsonFormatting formatting) const {
    JsonPrinter printer(formatting);
    printer.Print(*this);
    return printer.Take();
}

} // namespace vallowyn
