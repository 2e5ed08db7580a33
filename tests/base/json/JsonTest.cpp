#include "base/json/Json.h"

#include <bit>
#include <cmath>

#include <gmock/gmock.h>

#include "base/math/Random.h"

namespace vallowyn {
namespace {

TEST(Json, KeepsOrderKindsAndEscapes) {
    const std::string texts[] = {
        R"({"z":[1,1.0,-2.5E-07,true,null],"a":{},"é":"\"\\\n\u0000🌳"})",
        R"(["a \"quoted\" word, a \\ path\tand é or 🌳 between","\u001f then plain",""])",
    };
    for (const std::string& text : texts) EXPECT_EQ(JsonValue::Parse(text).Dump(), text);
}

TEST(Json, Indents) {
    const JsonValue json = JsonObject{{"a", JsonArray{1, JsonArray()}}, {"b", 0.1f}};
    EXPECT_EQ(json.Dump(JsonFormatting::Indented), "{\n  \"a\": [\n    1,\n    []\n  ],\n  \"b\": 0.1\n}");
}

TEST(Json, ReadsBackEveryDoubleItWrote) {
    Random random(7);
    for (int i = 0; i < 5000; ++i) {
        const double number = i % 2 ? std::bit_cast<double>(random.NextBits()) : random.Fraction() / 1000;
        if (std::isfinite(number)) ASSERT_EQ(JsonValue::Parse(JsonValue(number).Dump()).AsDouble(), number);
    }
}

TEST(Json, RefusesMalformedAndDeepText) {
    const std::string cases[] = {"",         "{",           "[1,]",
                                 "{a:1}",    "1 2",         "1e999",
                                 "\"\xFF\"", R"("\ud800")", std::string(100'000, '[') + std::string(100'000, ']')};
    for (const std::string& text : cases) EXPECT_THROW(JsonValue::Parse(text), JsonError) << text.substr(0, 20);
}

TEST(Json, SaysWhereTextGoesWrongWithoutQuotingIt) {
    using namespace testing;
    EXPECT_THAT([] { JsonValue::Parse("{\n\"token\": \"hush"); },
                ThrowsMessage<JsonError>(AllOf(HasSubstr("line 2"), Not(HasSubstr("hush")))));
}

TEST(Json, WritesReadableTextWhateverItHolds) {
    EXPECT_EQ(JsonValue(JsonArray{"a\xFF", NAN, -INFINITY}).Dump(), "[\"a\uFFFD\",\"NaN\",\"-Infinity\"]");
}

TEST(Json, AcceptsUnquotedNamesOnRequest) {
    const JsonValue json =
        JsonValue::Parse(R"({wait_2 : true, say: "a \" b: c", "in": {x:1e3}})", JsonSyntax::UnquotedNames);
    EXPECT_EQ(json.Dump(), R"({"wait_2":true,"say":"a \" b: c","in":{"x":1000.0}})");
    EXPECT_FALSE(JsonValue::TryParse(R"({say: "a\)", JsonSyntax::UnquotedNames));
}

TEST(Json, LooksUpWithoutAddingAndChecksKinds) {
    JsonValue json = JsonValue::Parse(R"({"a":{"whole":3.0,"half":0.5,"big":3000000000}})");
    EXPECT_TRUE(json["x"]["y"].IsNull());
    EXPECT_EQ(json.Size(), 1u);

    json = json["a"];
    EXPECT_EQ(json["whole"].AsInt(), 3);
    EXPECT_THROW(json["half"].AsInt(), JsonError);
    EXPECT_THROW(json["big"].AsInt(), JsonError);
    EXPECT_THROW(json.Append(1), JsonError);
    EXPECT_EQ(json, JsonValue::Parse(R"({"big":3e9,"half":0.5,"whole":3})"));
}

} // namespace
} // namespace vallowyn
