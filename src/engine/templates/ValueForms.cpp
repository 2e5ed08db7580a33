/*
 * Parses the short texts of template attributes into numbers, vectors, insets, lengths and points.
 * TakeWord moves a view along the text without copying, ReadNumber refuses a word that is no
 * number, and ReadNumbers joins the two and checks how many there were. The vector and inset
 * readers index their numbers without further checks, because only the counts that they allow get
 * through.
 */
#include "engine/templates/ValueForms.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/reflect/ValueRef.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

// At most four numbers, read in place: every copy of a template reads its sizes and places anew.
struct Numbers {
    std::array<float, 4> Values{};
    std::size_t Count = 0;

    float operator[](std::size_t index) const { return Values[index]; }
    std::size_t size() const { return Count; }
};

// Counts every word but stores at most four, so "1 2 3 4 5" is refused for its five words and not
// taken as four.
Numbers ReadNumbers(std::string_view text, std::initializer_list<std::size_t> counts) {
    Numbers numbers;
    std::size_t words = 0;
    for (std::string_view rest = text, word = TakeWord(rest); !word.empty(); word = TakeWord(rest), ++words) {
        const float number = ReadNumber(word);
        if (words < numbers.Values.size()) numbers.Values[numbers.Count++] = number;
    }
    if (std::ranges::count(counts, words) == 0)
        throw ValueError(fmt::format("'{}' should be {} numbers.", text, fmt::join(counts, " or ")));
    return numbers;
}

} // namespace

std::string_view TakeWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == rest.npos) {
        // Emptied, so that text made only of blanks ends a loop and further calls go on giving
        // nothing.
        rest = {};
        return {};
    }
    // The last word has no blank after it, and the minimum turns npos into the end of the text. "
    // 12 8" gives "12" and leaves " 8".
    const std::size_t end = std::min(rest.find(' ', start), rest.size());
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

std::vector<std::string> ReadWords(std::string_view text) {
    std::vector<std::string> words = Split(text, ' ');
    std::erase(words, "");
    return words;
}

float ReadNumber(std::string_view text) {
    const std::optional<float> number = ParseFloat(text);
    if (!number) throw ValueError(fmt::format("'{}' is not a number.", text));
    return *number;
}

glm::vec2 ReadVec2(std::string_view text) {
    const Numbers numbers = ReadNumbers(text, {1, 2});
    // With one number both indices are 0, so "8" is (8, 8).
    return {numbers[0], numbers[numbers.size() - 1]};
}

glm::vec3 ReadVec3(std::string_view text, float depth) {
    const Numbers numbers = ReadNumbers(text, {1, 2, 3});
    // One number fills the depth too: "2" is (2, 2, 2), while "2 3" is (2, 3, depth).
    if (numbers.size() == 1) return glm::vec3(numbers[0]);
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : depth};
}

glm::vec4 ReadCorners(std::string_view text) {
    const Numbers numbers = ReadNumbers(text, {1, 4});
    return numbers.size() == 1 ? glm::vec4(numbers[0]) : glm::vec4(numbers[0], numbers[1], numbers[2], numbers[3]);
}

Insets ReadInsets(std::string_view text) {
    const Numbers numbers = ReadNumbers(text, {1, 2, 4});
    // Wrapping the index repeats a short list: "8 4" gives 8, 4, 8, 4, so 8 at left and right and
    // 4 at top and bottom.
    const auto side = [&](std::size_t index) { return numbers[index % numbers.size()]; };
    return {side(0), side(1), side(2), side(3)};
}

Length ReadLength(std::string_view text) {
    if (text == "auto") return Length::Content();
    if (text == "fill") return Length::Fill();
    // Shares are kept as fractions: "50%" becomes 0.5.
    if (text.ends_with('%')) return {Length::Kind::Share, ReadNumber(text.substr(0, text.size() - 1)) / 100};
    return Length::Of(ReadNumber(text));
}

glm::vec2 ReadPoint(std::string_view text) {
    std::string_view rest = text;
    // Exactly two words mean two fractions; anything else is read as names.
    if (!TakeWord(rest).empty() && !TakeWord(rest).empty() && TakeWord(rest).empty()) return ReadVec2(text);
    // A side that is not named stays in the middle, and y grows upward: "top" is (0.5, 1) and
    // "bottom-left" is (0, 0).
    glm::vec2 point(0.5f);
    for (std::string_view sides = text;;) {
        const std::size_t dash = std::min(sides.find('-'), sides.size());
        const std::string_view side = sides.substr(0, dash);
        if (side == "left" || side == "right")
            point.x = side == "right" ? 1 : 0;
        else if (side == "bottom" || side == "top")
            point.y = side == "top" ? 1 : 0;
        else if (side != "center")
            throw ValueError(fmt::format("'{}' is no point such as 'center' or 'top-left'.", text));
        // Tested after the side has been read, so an empty text or a dash at the end leaves an
        // empty side, which throws above.
        if (dash == sides.size()) return point;
        sides.remove_prefix(dash + 1);
    }
}

} // namespace vallowyn
