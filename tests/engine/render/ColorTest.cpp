/*
 * Checks which texts Color::Parse turns into a colour, compared as bytes, and which it answers
 * with nothing.
 */
#include "engine/render/Color.h"

#include <gmock/gmock.h>

namespace vallowyn {
namespace {

TEST(Color, ReadsTheFourHexFormsAndNames) {
    // A short form doubles each digit, so 8 becomes 0x88, or 136; without alpha digits alpha is
    // 255.
    const std::pair<const char*, Color32> cases[] = {
        {"#F80", {255, 136, 0, 255}},     {"#f808", {255, 136, 0, 136}}, {"#8B6E34", {139, 110, 52, 255}},
        {"#8b6e3400", {139, 110, 52, 0}}, {"red", {255, 0, 0, 255}},     {"Navy", {0, 0, 128, 255}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Color32::From(Color::Parse(text).value()), expected) << text;
}

TEST(Color, RefusesAnythingElse) {
    // "#-10000" has the right length, but a sign is no digit.
    for (const char* text : {"", "#", "F80", "#F8", "#F8000", "#GG0000", "#-10000", "#F80 ", "reddish"})
        EXPECT_FALSE(Color::Parse(text)) << text;
}

} // namespace
} // namespace vallowyn
