#include "engine/templates/ValueForms.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/reflect/ValueRef.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

std::vector<float> ReadNumbers(std::string_view text, std::initializer_list<std::size_t> counts) {
    std::vector<float> numbers;
    for (const std::string& word : ReadWords(text)) numbers.push_back(ReadNumber(word));
    if (std::ranges::count(counts, numbers.size()) == 0)
        throw ValueError(fmt::format("'{}' should be {} numbers.", text, fmt::join(counts, " or ")));
    return numbers;
}

} // namespace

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
    const std::vector<float> numbers = ReadNumbers(text, {1, 2});
    return {numbers.front(), numbers.back()};
}

glm::vec3 ReadVec3(std::string_view text, float depth) {
    const std::vector<float> numbers = ReadNumbers(text, {1, 2, 3});
    if (numbers.size() == 1) return glm::vec3(numbers[0]);
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : depth};
}

glm::vec4 ReadCorners(std::string_view text) {
    const std::vector<float> numbers = ReadNumbers(text, {1, 4});
    return numbers.size() == 1 ? glm::vec4(numbers[0]) : glm::vec4(numbers[0], numbers[1], numbers[2], numbers[3]);
}

Insets ReadInsets(std::string_view text) {
    const std::vector<float> numbers = ReadNumbers(text, {1, 2, 4});
    const auto side = [&](std::size_t index) { return numbers[index % numbers.size()]; };
    return {side(0), side(1), side(2), side(3)};
}

Length ReadLength(std::string_view text) {
    if (text == "auto") return Length::Content();
    if (text == "fill") return Length::Fill();
    if (text.ends_with('%')) return {Length::Kind::Share, ReadNumber(text.substr(0, text.size() - 1)) / 100};
    return Length::Of(ReadNumber(text));
}

glm::vec2 ReadPoint(std::string_view text) {
    if (ReadWords(text).size() == 2) return ReadVec2(text);
    glm::vec2 point(0.5f);
    for (const std::string& side : Split(text, '-')) {
        if (side == "left" || side == "right")
            point.x = side == "right" ? 1 : 0;
        else if (side == "bottom" || side == "top")
            point.y = side == "top" ? 1 : 0;
        else if (side != "center")
            throw ValueError(fmt::format("'{}' is no point such as 'center' or 'top-left'.", text));
    }
    return point;
}

} // namespace vallowyn
