/*
 * Checks the JSON value type from text to value and back, including its errors. There are two
 * readers: a direct one that may decline a text, and a full one that decides what is valid.
 * ReadBoth runs a text through both and fails the running test if the direct reader accepts what
 * the full one refuses or yields a different value. A table of edge cases, the JSON files on disk
 * and randomly damaged texts all go through it.
 */
#include "base/json/Json.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

#include <gmock/gmock.h>

#include "base/io/Files.h"
#include "base/json/Json.Parse.h"
#include "base/math/Random.h"

namespace vallowyn {
namespace {

TEST(Json, KeepsOrderKindsAndEscapes) {
    const std::string texts[] = {
        R"({"z":[1,1.0,-2.5E-07,true,null],"a":{},"é":"\"\\\n\u0000🌳"})",
        R"(["a \"quoted\" word, a \\ path\tand é or 🌳 between","\u001f then plain",""])",
    };
    // Comparing the text shows what comparing values would hide: 1 and 1.0 stay apart, and so do
    // the order of names and the escapes.
    for (const std::string& text : texts) EXPECT_EQ(JsonValue::Parse(text).Dump(), text);
}

TEST(Json, Indents) {
    const JsonValue json = JsonObject{{"a", JsonArray{1, JsonArray()}}, {"b", 0.1f}};
    // An empty array stays on one line, and the float 0.1f is written as 0.1, not with the extra
    // digits it has as a double.
    EXPECT_EQ(json.Dump(JsonFormatting::Indented), "{\n  \"a\": [\n    1,\n    []\n  ],\n  \"b\": 0.1\n}");
}

TEST(Json, ReadsBackEveryDoubleItWrote) {
    Random random(7);
    for (int i = 0; i < 5000; ++i) {
        // Odd rounds take raw bits and so cover all magnitudes, with the NaNs and infinities among
        // them skipped below; even rounds take small fractions. The fixed seed makes a failure
        // repeatable.
        const double number = i % 2 ? std::bit_cast<double>(random.NextBits()) : random.Fraction() / 1000;
        if (std::isfinite(number)) ASSERT_EQ(JsonValue::Parse(JsonValue(number).Dump()).AsDouble(), number);
    }
}

TEST(Json, RefusesMalformedAndDeepText) {
    // The last text is nested 100,000 deep, so a reader that recursed without a limit would run
    // out of stack instead of throwing.
    const std::string cases[] = {"",         "{",           "[1,]",
                                 "{a:1}",    "1 2",         "1e999",
                                 "\"\xFF\"", R"("\ud800")", std::string(100'000, '[') + std::string(100'000, ']')};
    for (const std::string& text : cases) EXPECT_THROW(JsonValue::Parse(text), JsonError) << text.substr(0, 20);
}

// What the direct reader gives for a text: the full reader's value, or nothing, which leaves the text to the full
// reader.
enum class Reading { Direct, LeftToFull, Refused };

Reading ReadBoth(std::string_view text) {
    std::optional<std::string> full;
    try {
        // The texts are compared later instead of the values, because equality of values ignores
        // the order of names and the difference between 3 and 3.0.
        full = json_readers::ReadFully(text).Dump();
    } catch (const JsonError&) {
    }
    const std::optional<JsonValue> direct = json_readers::ReadDirectly(text);
    // Declining is allowed for the direct reader whether or not the text is valid; the two results
    // merely tell the cases apart.
    if (!direct) return full ? Reading::LeftToFull : Reading::Refused;
    EXPECT_TRUE(full) << "read directly, refused by the full reader: " << text;
    if (full) EXPECT_EQ(direct->Dump(), *full) << text;
    return Reading::Direct;
}

TEST(Json, ReadsDirectlyWhatTheFullReaderReadsAndLeavesItTheRest) {
    using enum Reading;
    // 64 levels are the deepest that is read. The table wraps this in one more pair of brackets,
    // and both readers refuse the 65.
    const std::string deep = std::string(64, '[') + std::string(64, ']');
    // Integers on either side of the signed 64-bit limits are read directly. A number too small
    // for a double, 1e-400, is left to the full reader, while 1e400 is too large and refused by
    // both. Broken UTF-8 and unpaired surrogates are refused as well.
    const std::pair<std::string, Reading> cases[] = {
        {"\xEF\xBB\xBF {\"a\": [1, 2.5, -3e2, true, false, null]}\r\n\t", Direct},
        {R"({"a":1,"b":{"c":2},"a":{"d":3}})", Direct}, // a name given twice keeps its first place
        {"0", Direct},
        {"-0", Direct},
        {"-0.0", Direct},
        {"1E+5", Direct},
        {"1e-5", Direct},
        {"4.9e-324", Direct},
        {"9223372036854775807", Direct},
        {"9223372036854775808", Direct},
        {"18446744073709551616", Direct},
        {"-9223372036854775808", Direct},
        {"-9223372036854775809", Direct},
        {"1e-400", LeftToFull},
        {R"("\" \\ \/ \b \f \n \r \t \u00e9 \u0000 \uD83C\uDF33 é 🌳 ")", Direct},
        {"\"\x7F\"", Direct},
        {deep, Direct},
        {"[" + deep + "]", Refused},
        {"", Refused},
        {" ", Refused},
        {"\xEF\xBB", Refused},
        {"nul", Refused},
        {"true false", Refused},
        {"-", Refused},
        {"01", Refused},
        {"1.", Refused},
        {".5", Refused},
        {"+1", Refused},
        {"1e", Refused},
        {"1e400", Refused},
        {"[1,]", Refused},
        {R"({"a":1,})", Refused},
        {R"({"a" 1})", Refused},
        {"{a:1}", Refused},
        {"[1 2]", Refused},
        {"/* a */ 1", Refused},
        {R"("\x")", Refused},
        {R"("\u12")", Refused},
        {R"("\uD800")", Refused},
        {R"("\uDC00")", Refused},
        {R"("\uD800\u0041")", Refused},
        {"\"a\tb\"", Refused},
        {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB3\"", Direct},
        {"\"\xC0\x80\"", Refused},
        {"\"\xE0\x80\x80\"", Refused},
        {"\"\xED\xA0\x80\"", Refused},
        {"\"\xF4\x90\x80\x80\"", Refused},
        {"\"\xF5\x80\x80\x80\"", Refused},
        {"\"\x80\"", Refused},
        {"\"\xE2\x82\"", Refused},
        {"\"abc", Refused},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ReadBoth(text), expected) << text;

    // Every document of the content and of the fixtures, as the game reads them, is read directly.
    int documents = 0;
    // The folders are relative, so the test has to run from the directory that contains them; a
    // missing one makes the iterator throw.
    for (const char* folder : {"content", "tests/fixtures"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            // A file that cannot be read becomes an empty text, which counts as refused and so
            // fails here.
            EXPECT_EQ(ReadBoth(ReadFile(entry.path()).value_or("")), Direct) << entry.path();
            ++documents;
        }
    }
    // Keeps the loop above from passing because it found hardly anything.
    EXPECT_GT(documents, 100);

    // Texts a few bytes away from well-formed ones.
    Random random(11);
    constexpr std::string_view Bytes = "{}[]\":,.-+eE0123456789\\u \n\xC3\xA9\xF0tfnrl";
    // The seeds are taken by position: index 14 is the string full of escapes, so a case inserted
    // before it changes what is damaged here.
    const std::string seeds[] = {cases[0].first, cases[1].first, cases[14].first, "[1.5e3,-0,{\"\":[]}]"};
    for (int round = 0; round < 20000; ++round) {
        std::string text = seeds[random.Below(std::size(seeds))];
        for (int change = random.Between(1, 3); change > 0; --change) {
            // The range includes the position just past the end, where inserting is valid but
            // overwriting and erasing are not, hence the checks below. It also keeps the range
            // from being empty once the text is.
            const auto at = static_cast<std::size_t>(random.Below(static_cast<int>(text.size()) + 1));
            const char byte = Bytes[random.Below(static_cast<int>(Bytes.size()))];
            switch (random.Below(3)) {
            case 0: text.insert(at, 1, byte); break;
            case 1:
                if (at < text.size()) text[at] = byte;
                break;
            default:
                if (at < text.size()) text.erase(at, 1);
                break;
            }
        }
        // No result is expected of a damaged text; the checks inside ReadBoth are the test.
        ReadBoth(text);
    }
}

TEST(Json, SaysWhereTextGoesWrongWithoutQuotingIt) {
    using namespace testing;
    EXPECT_THAT([] { JsonValue::Parse("{\n\"token\": \"hush"); },
                ThrowsMessage<JsonError>(AllOf(HasSubstr("line 2"), Not(HasSubstr("hush")))));
}

TEST(Json, WritesReadableTextWhateverItHolds) {
    // JSON has no notation for NaN or infinity, so they come out as strings, and the invalid byte
    // becomes the replacement character.
    EXPECT_EQ(JsonValue(JsonArray{"a\xFF", NAN, -INFINITY}).Dump(), "[\"a\uFFFD\",\"NaN\",\"-Infinity\"]");
}

TEST(Json, AcceptsUnquotedNamesOnRequest) {
    const JsonValue json =
        JsonValue::Parse(R"({wait_2 : true, say: "a \" b: c", "in": {x:1e3}})", JsonSyntax::UnquotedNames);
    // The "b: c" inside the string value must not be taken for a name, even after an escaped
    // quote.
    EXPECT_EQ(json.Dump(), R"({"wait_2":true,"say":"a \" b: c","in":{"x":1000.0}})");
    // The text ends right after a backslash, so a scan that skips the escaped character must not
    // run past the end.
    EXPECT_FALSE(JsonValue::TryParse(R"({say: "a\)", JsonSyntax::UnquotedNames));
}

TEST(Json, LooksUpWithoutAddingAndChecksKinds) {
    JsonValue json = JsonValue::Parse(R"({"a":{"whole":3.0,"half":0.5,"big":3000000000}})");
    // Looking up a missing name gives null, which can itself be looked into, and the size below
    // shows that nothing was added.
    EXPECT_TRUE(json["x"]["y"].IsNull());
    EXPECT_EQ(json.Size(), 1u);

    // The value is replaced by one of its own members, which therefore has to survive the old
    // tree.
    json = json["a"];
    EXPECT_EQ(json["whole"].AsInt(), 3);
    // Only whole numbers within the range of int convert: 3.0 does, while 0.5 would lose its
    // fraction and 3000000000 exceeds 2147483647.
    EXPECT_THROW(json["half"].AsInt(), JsonError);
    EXPECT_THROW(json["big"].AsInt(), JsonError);
    EXPECT_THROW(json.Append(1), JsonError);
    EXPECT_EQ(json, JsonValue::Parse(R"({"big":3e9,"half":0.5,"whole":3})"));
}

} // namespace
} // namespace vallowyn
