/*
 * Turns the text of an enum's declaration into a table of names and numbers, and converts between
 * the two. The constructor evaluates the entries as written, since a value may refer to earlier
 * names, and only then sorts them by value for FindName's binary search. Text and Parse try a
 * single name before a combination of flags.
 */
#include "base/reflect/Enum.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "base/collections/Sorting.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

std::optional<int> ParseLiteral(std::string_view text) {
    if (!StartsWithIgnoreCase(text, "0x")) return ParseInt(text);
    int value = 0;
    // from_chars takes no 0x prefix, so it is skipped. Trailing characters or a number too large
    // for int give nothing.
    const auto [end, error] = std::from_chars(text.begin() + 2, text.end(), value, 16);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

} // namespace

// The names are views into `enumerators`, so that text must outlive the table, as the macros'
// string literals do.
EnumTable::EnumTable(std::string_view typeName, std::string_view enumerators, bool isFlags)
    : _typeName(typeName), _isFlags(isFlags) {
    while (!IsBlank(enumerators)) {
        const std::string_view enumerator = enumerators.substr(0, enumerators.find(','));
        // No comma follows the last enumerator, so the min keeps the cut within the text.
        enumerators.remove_prefix(std::min(enumerator.size() + 1, enumerators.size()));

        if (const std::size_t equals = enumerator.find('='); equals != std::string_view::npos) {
            _entries.push_back({TrimView(enumerator.substr(0, equals)), Evaluate(enumerator.substr(equals + 1))});
        } else {
            // Counts on from the enumerator before: `A = 5, B` gives B the value 6. The entries
            // must still be unsorted here.
            _entries.push_back({TrimView(enumerator), _entries.empty() ? 0 : _entries.back().Value + 1});
        }
    }
    StableSortBy(_entries, &Entry::Value);
}

int EnumTable::Evaluate(std::string_view expression) const {
    const auto operand = [&](std::string_view text) {
        text = TrimView(text);
        if (const auto named = FindValue(text)) return *named;
        if (const auto literal = ParseLiteral(text)) return *literal;
        throw std::logic_error(fmt::format("The enum {} has the unreadable value '{}'.", _typeName, expression));
    };

    int value = 0;
    // Splitting at | before << follows C++ precedence: `1 << 2 | 1` becomes 4 | 1, which is 5.
    for (const std::string& term : Split(expression, '|')) {
        const std::vector<std::string> operands = Split(term, "<<");
        int shifted = operand(operands.front());
        for (std::size_t i = 1; i < operands.size(); ++i) shifted <<= operand(operands[i]);
        value |= shifted;
    }
    return value;
}

std::optional<std::string_view> EnumTable::FindName(int value) const {
    // A number without a name lands on the next larger entry or on the end, hence the second
    // check.
    const auto found = std::ranges::lower_bound(_entries, value, {}, &Entry::Value);
    return found != _entries.end() && found->Value == value ? std::optional(found->Name) : std::nullopt;
}

std::optional<int> EnumTable::FindValue(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.Name == name) return entry.Value;
    }
    return std::nullopt;
}

std::string EnumTable::Text(int value) const {
    if (const auto name = FindName(value)) return std::string(*name);
    return CombinationText(value).value_or(std::to_string(value));
}

// The largest flags are taken first, so that a name for several flags is preferred to theirs.
std::optional<std::string> EnumTable::CombinationText(int value) const {
    if (!_isFlags || value == 0) return std::nullopt;
    std::vector<std::string_view> names;
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        // A zero entry would match every value, so it is skipped.
        if (entry->Value == 0 || (value & entry->Value) != entry->Value) continue;
        names.insert(names.begin(), entry->Name);
        // Cleared bits are not named twice. With Ok = 1, Cancel = 2, Both = 3 and Help = 4, the
        // value 7 gives "Both, Help", while 9 leaves 8 over and gives nothing.
        value &= ~entry->Value;
    }
    return value == 0 ? std::optional(Join(names, ", ")) : std::nullopt;
}

std::optional<int> EnumTable::Parse(std::string_view text) const {
    if (const auto named = FindValue(TrimView(text))) return named;
    if (const auto number = ParseInt(text)) return number;
    if (!_isFlags) return std::nullopt;

    int value = 0;
    for (const std::string& name : Split(text, ',')) {
        const std::optional<int> flag = FindValue(TrimView(name));
        // One unknown name rejects the whole text.
        if (!flag) return std::nullopt;
        value |= *flag;
    }
    return value;
}

} // namespace vallowyn
