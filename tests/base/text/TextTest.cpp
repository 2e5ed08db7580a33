/*
 * Checks composite formatting, number patterns, date handling, string helpers and UTF conversions
 * against literal results. Each test calls free functions or static members and shares no state
 * with the others. Much of the weight lies on edges: exact halves, overflow, malformed text and
 * characters of more than one byte.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "base/text/DateTime.h"
#include "base/text/Format.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "base/text/Utf.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

VALLOWYN_ENUM(Tide, Low, High);

TEST(Format, FillsPlacesInAnyOrder) {
    // Doubled braces stand for single ones, so the middle part is a brace, the value and a brace.
    // A positive width pads on the left and a negative one on the right, and é fills one column
    // despite its two bytes.
    EXPECT_EQ(Format("{1:00} {{{0}}} {1,3}|{0,-3}|", "é", 5), "05 {é}   5|é  |");
    EXPECT_EQ(Format("{0} {1} {2} [{3}]", true, 0.1f, Tide::High, std::optional<int>()), "True 0.1 High []");
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss.fff}", DateTime{2024, 3, 3, 0, 5, 9, 40}), "2024-03-03 00:05:09.040");
}

TEST(Format, RefusesAFormatThatDoesNotFit) {
    // With one argument only index 0 is valid. The huge width must be refused and not padded.
    for (const char* format : {"{1}", "{-1}", "{}", "{name}", "{0", "}", "{0,x}", "{0,999999999}"}) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
}

TEST(Numbers, FollowPatterns) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -03, and a result of zero loses
    // its sign. The double nearest to 1.005 lies slightly below it, yet 1.01 is expected, so
    // rounding has to follow the decimal digits and not the binary value.
    const struct {
        double Value;
        const char* Pattern;
        const char* Text;
    } cases[] = {
        {42, "D4", "0042"},
        {42, "X2", "2A"},
        {2.5, "0", "3"},
        {-2.5, "00", "-03"},
        {-0.4, "0", "0"},
        {0.5, "0", "1"},
        {1.005, "F2", "1.01"},
        {9.996, "00.00", "10.00"},
        {1.296, "0.##", "1.3"},
        {0.004, "0.##", "0"},
        {0.005, "0.##", "0.01"},
        {0.25, "#.#", ".3"},
        {999999.5, "N0", "1,000,000"},
        {123456, "#,0", "123,456"},
        {0.075, "+0.0%", "+7.5%"},
        {0, "P0", "0%"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {1.5e-5, "", "1.5E-05"},
        {NAN, "0", "NaN"},
    };
    for (const auto& each : cases) EXPECT_EQ(NumberText(each.Value, each.Pattern), each.Text);
    // The smallest 64-bit integer has no positive counterpart, so its digits cannot be had by
    // simply negating it.
    EXPECT_EQ(IntegerText(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
}

TEST(Numbers, ParseOnlyWholeFiniteDecimalText) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseDouble("-1.5e2"), -150);
    // The C library's strtod would take hexadecimal, nan and inf, and 1e999 is too large for a
    // double. All of them must be refused here.
    for (const char* text : {"", "+", "+-1", "12px", "1,5", "0x10", "nan", "inf", "1e999"}) {
        EXPECT_EQ(ParseDouble(text), std::nullopt) << text;
    }
    EXPECT_EQ(ParseInt("1.0"), std::nullopt);
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
}

TEST(DateTime, ConvertsUnixTimeOnBothSidesOfTheEpoch) {
    // Times before 1970 must round down to the second before. Plain division would truncate -1 to
    // second 0 and leave a negative millisecond.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToText(), "1969-12-31T23:59:59.999Z");
    // Hour 0 reads as 12 on the twelve-hour clock, and the quoted word is copied as it stands.
    EXPECT_EQ(DateTime::FromUnixSeconds(1'709'164'800).ToString("dddd d MMMM yyyy 'at' h tt"),
              "Thursday 29 February 2024 at 12 AM");
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::max()).Year, 9999);
}

TEST(DateTime, ParsesZonesAndRefusesImpossibleDates) {
    // The offset is subtracted: 00:30 at +01:00 is 23:30 UTC on the day before, which is 29
    // February in a leap year. Digits after the third of the fraction are dropped.
    EXPECT_EQ(DateTime::Parse("2024-03-01T00:30:09.1234567+01:00"), (DateTime{2024, 2, 29, 23, 30, 9, 123}));
    EXPECT_EQ(DateTime::Parse("2024-03-01"), (DateTime{2024, 3, 1}));
    for (const char* text : {"", "2023-02-29", "2024-00-01", "2024-3-1", "2024-03-01T24:00", "2024-03-01T10:00Zulu"}) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
    }
}

TEST(Strings, SplitAndJoinKeepEmptyParts) {
    EXPECT_THAT(Split("", ','), ElementsAre(""));
    EXPECT_THAT(Split("::a::", "::"), ElementsAre("", "a", ""));
    EXPECT_EQ(Join(Split(",a,", ','), "+"), "+a+");
    // Inserted text must not be searched again, or replacing a with aa would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Strings, CompareIgnoringCase) {
    EXPECT_TRUE(EqualsIgnoreCase("Oak", "oAK"));
    EXPECT_LT(CompareIgnoreCase("a", "B"), 0);
    EXPECT_GT(CompareIgnoreCase("oaks", "OAK"), 0);
    // The first byte of é is 0xC3, which is negative as a signed char and would then sort before
    // z.
    EXPECT_GT(CompareIgnoreCase("é", "z"), 0);
}

TEST(Strings, PercentEncodingRoundTrips) {
    EXPECT_EQ(PercentEncode("a-Z9 /?é%"), "a-Z9%20%2F%3F%C3%A9%25");
    // A plus stays a plus and does not become a space. Below, "%-1" would get past a number parser
    // that accepts a sign.
    EXPECT_EQ(PercentDecode("a+%2f%C3%A9"), "a+/é");
    for (const char* text : {"%", "%2", "%2x", "%-1"}) EXPECT_EQ(PercentDecode(text), std::nullopt) << text;
}

TEST(Utf, CountsAndCutsInUtf16Units) {
    const std::string text = "aé€🌳";
    EXPECT_EQ(ToUtf16(text), u"aé€🌳");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    EXPECT_EQ(Utf16Length(text), 5);
    // The tree takes two UTF-16 units, so a limit of 4 falls inside it and the whole character is
    // dropped.
    EXPECT_EQ(TruncateUtf16(text, 4), "aé€");
    EXPECT_EQ(TruncateUtf16(text, 5), text);
}

TEST(Utf, ReplacesEachInvalidByte) {
    // A stray tail, a cut sequence, an overlong form, a surrogate and a number beyond Unicode.
    for (const std::string text : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(IsValidUtf8(text));
        // Each bad byte gives one replacement character, and the a after it must survive: two
        // bytes of a cut sequence give two replacements and then the a.
        EXPECT_EQ(DecodeUtf8(text + "a"), std::u32string(text.size(), ReplacementCharacter) + U"a");
    }
    // The replacement character is itself valid text, so finding it in decoded text does not prove
    // that the input was broken.
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
}

} // namespace
} // namespace vallowyn
