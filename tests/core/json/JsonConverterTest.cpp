/*
 * Checks how objects and dictionaries survive a trip through JSON text. The converter treats empty
 * text as a null object and leaves zero values out when writing, so a type decides through its
 * description what an absent field means. The dictionary instead travels as parallel arrays of
 * keys and values, filled before writing and consumed after reading.
 */
#include "core/json/JsonConverter.h"

#include <map>

#include <gmock/gmock.h>

#include "core/json/SerializableDictionary.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Count and IsOn default to non-zero values, so a field left out of the JSON can be told from one
// saved as zero.
struct Counter {
    int Count = 1;
    bool IsOn = true;
    std::optional<std::string> Label;

    static void Describe(Fields<Counter>& fields) {
        fields.Field("Count", &Counter::Count).Field("IsOn", &Counter::IsOn).Field("Label", &Counter::Label);
    }
};

// Inherits the fields of Counter but reads absent ones as zero instead of as their initial values.
struct ZeroKeepingCounter : Counter {
    static void Describe(Fields<ZeroKeepingCounter>& fields) { fields.Base<Counter>().AllZeroWhenAbsent(); }
};

TEST(JsonConverter, TakesTheEmptyTextForNothing) {
    EXPECT_EQ(JsonConverter::Serialize(std::shared_ptr<Counter>()), "");
    EXPECT_EQ(JsonConverter::Deserialize<std::shared_ptr<Counter>>(""), nullptr);
    EXPECT_EQ(JsonConverter::Deserialize<std::shared_ptr<Counter>>("null"), nullptr);
    EXPECT_NE(JsonConverter::Deserialize<std::shared_ptr<Counter>>("{}"), nullptr);
    EXPECT_THROW(JsonConverter::Deserialize<Counter>("{"), JsonError);
}

TEST(JsonConverter, BringsBackASavedZeroOnlyWhereTheTypeAsksForIt) {
    const std::string saved = JsonConverter::Serialize(Counter{0, false});
    // Zero, false and an empty label are all omitted. Reading "{}" as a Counter therefore brings
    // back Count 1, not the saved 0.
    EXPECT_EQ(saved, "{}");
    EXPECT_EQ(JsonConverter::Deserialize<Counter>(saved).Count, 1);
    EXPECT_EQ(JsonConverter::Deserialize<ZeroKeepingCounter>(saved).Count, 0);
    EXPECT_FALSE(JsonConverter::Deserialize<ZeroKeepingCounter>(saved).IsOn);
    EXPECT_EQ(JsonConverter::Deserialize<ZeroKeepingCounter>(R"({"Count":4})").Count, 4);
}

TEST(SerializableDictionary, PassesThroughTwoArraysOfTheSameLength) {
    SerializableDictionary<std::string, int> dictionary{{"b", 1}, {"a", 2}};
    dictionary.OnBeforeSerialize();
    dictionary["c"] = 3;
    // Now there are two keys and three values. Arrays of different lengths are ignored, so the
    // dictionary keeps its three live entries, "c" included.
    dictionary.StoredValues->push_back(9);
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.size(), 3u);

    // With keys b, a, b and values 1, 2, 9 the lengths agree and the contents are rebuilt. The
    // later "b" overwrites the value but keeps the first position, "c" is gone, and both arrays
    // are released.
    dictionary.StoredKeys->push_back("b");
    dictionary.OnAfterDeserialize();
    EXPECT_THAT(dictionary, ElementsAre(Pair("b", 9), Pair("a", 2)));
    EXPECT_FALSE(dictionary.StoredKeys || dictionary.StoredValues);
}

TEST(SerializableDictionary, CanIgnoreCase) {
    // The map yields "A" before "a". The second entry replaces the value but the first spelling
    // stays as the key.
    SerializableDictionaryIgnoreCase<int> dictionary(std::map<std::string, int>{{"A", 1}, {"a", 2}});
    EXPECT_THAT(dictionary, ElementsAre(Pair("A", 2)));

    ValueRef::Of(dictionary).SetFromText("Oak: 1, OAK: 3");
    EXPECT_EQ(dictionary.at("oak"), 3);
}

} // namespace
} // namespace vallowyn
