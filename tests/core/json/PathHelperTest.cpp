/*
 * Checks dotted paths into JSON text: splitting them, reading the value they lead to, and adding a
 * value at them. A path that leads nowhere gives an empty result, whereas JSON of an unsuitable
 * kind throws.
 */
#include "core/json/PathHelper.h"

#include <gmock/gmock.h>

namespace vallowyn {
namespace {

constexpr std::string_view Source = R"({"a":{"b":[1,[2,{"c":3}]],"d":4}})";

TEST(PathHelper, SplitsKeysAtEveryDot) {
    EXPECT_THAT(PathHelper::GetPaths("a..c"), testing::ElementsAre("a", "", "c"));
    EXPECT_EQ(PathHelper::GetRootPath("a.b.c"), "a");
    EXPECT_TRUE(PathHelper::IsNested("a.b"));
    EXPECT_FALSE(PathHelper::IsNested("a"));
}

TEST(PathHelper, FindsMembersAndElements) {
    // Element 1 of b is [2,{"c":3}], whose element 1 is the object that holds c.
    EXPECT_EQ(PathHelper::GetJsonFromPath("a.b[1][1].c", Source).value().AsInt(), 3);
    // These cover an unknown key, a step into a number, indexes out of range, an unclosed bracket
    // and an index on an object.
    for (const char* absent : {"x", "a.d.e", "a.b[2]", "a.b[-1]", "a.b[", "a[0]", "a.x[0].c"}) {
        EXPECT_FALSE(PathHelper::GetJsonFromPath(absent, Source)) << absent;
    }
}

TEST(PathHelper, MergesObjectsAndJoinsArrays) {
    EXPECT_EQ(PathHelper::Add("a.b", "[3]", R"({"a":{"b":[1,2]}})").Dump(), R"({"a":{"b":[1,2,3]}})");
    EXPECT_EQ(PathHelper::Add("a.c", R"({"x":1})", R"({"a":{"b":1}})").Dump(), R"({"a":{"b":1,"c":{"x":1}}})");
    // A number replaces the array in b, while null leaves the existing d at 4.
    EXPECT_EQ(PathHelper::Add("a", R"({"b":0,"d":null})", Source).Dump(), R"({"a":{"b":0,"d":4}})");
}

TEST(PathHelper, RefusesJsonOfTheWrongKind) {
    EXPECT_THROW(PathHelper::GetJsonFromPath("a", "[]"), JsonError);
    EXPECT_THROW(PathHelper::Add("a", "{}", "[]"), JsonError);
    EXPECT_THROW(PathHelper::Add("a", "3", Source), JsonError);
}

} // namespace
} // namespace vallowyn
