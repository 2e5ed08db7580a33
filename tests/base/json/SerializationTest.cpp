/*
 * Checks the conversion between C++ types and JSON. A type lists its members in Describe, and an
 * option such as Key or Alias applies to the field named just before it; a type may instead
 * convert itself. Tree has a member of nearly every supported kind, and most tests read a text
 * into it and compare what is written back. Reading is lenient about spelling and strict about
 * values that do not fit, while writing leaves out defaults.
 */
#include "base/json/Serialization.h"

#include <limits>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "base/text/DateTime.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// Having a NotSupported member changes how reading fails: the unknown name "pear" becomes that
// member, while Season has none and reports an error for "Winter".
VALLOWYN_ENUM(Fruit, Apple, Pear, NotSupported = 18);
VALLOWYN_ENUM(Season, Spring, Autumn);
VALLOWYN_FLAGS(Care, None = 0, Water = 1, Sun = 2);

struct Spot {
    int X = 0;
    int Y = 0;

    static void Describe(Fields<Spot>& fields) { fields.Field("X", &Spot::X).Field("Y", &Spot::Y); }
};

struct Plant {
    // Makes the type polymorphic, without which a Tree behind a pointer to Plant could not be
    // recognised when it is written.
    virtual ~Plant() = default;

    std::string Id;

    static void Describe(Fields<Plant>& fields) { fields.Field("Id", &Plant::Id).Key("id"); }
};

struct Tree : Plant {
    int Height = 0;
    std::uint8_t Age = 0;
    std::int64_t Seeds = 0;
    float Yield = 0;
    double Weight = 0;
    bool IsRipe = false;
    Fruit Bears = Fruit::Apple;
    Care Needs = Care::None;
    Season Sown = Season::Spring;
    // The optional tells "not given" from the first season. Null or an empty string reads as not
    // given here, while null for the plain enum above is an error.
    std::optional<Season> Picked;
    std::optional<int> Rings;
    std::optional<DateTime> Planted;
    Spot Place;
    std::vector<Spot> Roots;
    std::set<std::string> Tags;
    OrderedMap<Season, std::vector<bool>> Blooms;
    std::map<int, std::string> Notes;
    std::shared_ptr<Tree> Graft;
    JsonValue Extra;

    static void Describe(Fields<Tree>& fields) {
        // The base comes first, so its id is also written first.
        fields.Base<Plant>()
            .Field("Height", &Tree::Height)
            .Alias("tree_height")
            .Field("Age", &Tree::Age)
            .Field("Seeds", &Tree::Seeds)
            .Field("Yield", &Tree::Yield)
            .Field("Weight", &Tree::Weight)
            .Field("IsRipe", &Tree::IsRipe)
            .Field("Bears", &Tree::Bears)
            .Field("Needs", &Tree::Needs)
            .Field("Sown", &Tree::Sown)
            .Field("Picked", &Tree::Picked)
            .Field("Rings", &Tree::Rings)
            .Field("Planted", &Tree::Planted)
            .Field("Place", &Tree::Place)
            .Field("Roots", &Tree::Roots)
            .Field("Tags", &Tree::Tags)
            .Field("Blooms", &Tree::Blooms)
            .Field("Notes", &Tree::Notes)
            .Field("Graft", &Tree::Graft)
            .Field("Extra", &Tree::Extra);
    }
};

std::string Rewritten(std::string_view text) {
    // Empty collections are left out so that an expected text needs to show just what was read.
    return ToJsonValue(FromJson<Tree>(text), {.OmitsEmptyCollections = true}).Dump();
}

TEST(Serialization, WritesBackWhatItReadByteForByte) {
    // Each value would expose a shortcut. The Seeds number is 2^53 + 1, which a double cannot
    // hold; 7 is no named season and stays a number; Rings is 0 yet written, because the optional
    // is set; and the empty list under "Spring" stays, since it is an entry of a map and not a
    // member.
    const std::string text =
        R"({"id":"Oak","Height":-3,"Age":255,"Seeds":9007199254740993,"Yield":1.1,"Weight":0.30000000000000004,)"
        R"("IsRipe":true,"Bears":"Pear","Needs":"Water, Sun","Sown":7,"Picked":"Spring","Rings":0,)"
        R"("Planted":"2024-03-03T14:05:09Z","Place":{"Y":2},"Roots":[{},{"X":1}],"Tags":["a","b"],)"
        R"("Blooms":{"Autumn":[true,false],"Spring":[]},"Notes":{"-1":""},"Graft":{"Yield":"NaN"},"Extra":[null,2.0]})";
    EXPECT_EQ(Rewritten(text), text);
}

TEST(Serialization, LeavesOutDefaultsButNotEmptyCollections) {
    // Members equal to zero, null or an empty struct vanish, but an empty collection is still
    // written unless that is switched off separately.
    EXPECT_EQ(ToJson(Tree()), R"({"Roots":[],"Tags":[],"Blooms":{},"Notes":{}})");
    EXPECT_EQ(ToJsonValue(Spot(), {.OmitsDefaults = false}).Dump(), R"({"X":0,"Y":0})");
}

TEST(Serialization, ReadsLooseSpellings) {
    // Names match in any case, numbers and flags may come as strings, and unknown members are
    // skipped. Null leaves strings, collections, pointers and structs at their defaults.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"HEIGHT":"3","Unknown":{"a":1}})", R"({"Height":3})"},
        {R"({"tree_height":3.0})", R"({"Height":3})"},
        {R"({"IsRipe":"True","Yield":"0.5","id":12})", R"({"id":"12","Yield":0.5,"IsRipe":true})"},
        {R"({"Bears":1,"Sown":"1"})", R"({"Bears":"Pear","Sown":"Autumn"})"},
        {R"({"Bears":"pear"})", R"({"Bears":"NotSupported"})"},
        {R"({"Picked":"","Rings":null,"id":null,"Roots":null,"Notes":null,"Graft":null,"Place":null})", "{}"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Rewritten(text), expected) << text;
}

TEST(Serialization, SaysWhatDoesNotFitAndWhere) {
    // The messages are compared in full, so their wording is part of the contract. The type names
    // are those of C++, which ties 'long' to platforms where the 64-bit integer is a long. The
    // path leads to the innermost culprit, as in Graft.Roots[1].X, and is missing when the root
    // itself is wrong.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Sown":"Winter"})", R"(Error converting value "Winter" to type 'Season'. Path 'Sown'.)"},
        {R"({"Sown":null})", "Cannot convert null value to Season. Path 'Sown'."},
        {R"({"Sown":true})", "Unexpected token Boolean when parsing enum. Path 'Sown'."},
        {R"({"Age":256})", "Error converting value 256 to type 'unsigned char'. Path 'Age'."},
        {R"({"Seeds":1e19})", "Error converting value 1E+19 to type 'long'. Path 'Seeds'."},
        {R"({"Yield":1e39})", "Error converting value 1E+39 to type 'float'. Path 'Yield'."},
        {R"({"Graft":{"Roots":[{},{"X":1.5}]}})", "Error converting value 1.5 to type 'int'. Path 'Graft.Roots[1].X'."},
        {R"({"Tags":{}})", "Error converting value Object to type 'list of string'. Path 'Tags'."},
        {R"({"Planted":"soon"})", "'soon' is not a date. Path 'Planted'."},
        {"[]", "Error converting value Array to type 'Tree'."},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { FromJson<Tree>(text); }, ThrowsMessage<JsonError>(StrEq(message)));
    }
}

TEST(Serialization, WritesAnObjectAsWhatItReallyIs) {
    const std::shared_ptr<const Plant> plant = FromJson<std::shared_ptr<Tree>>(R"({"id":"Oak","Height":2})");
    // The pointer's type knows no Height; it is found because the object's real type is looked up.
    EXPECT_EQ(ToJsonValue(plant)["Height"], 2);
}

TEST(Serialization, RefusesPointersThatFormACircle) {
    const auto tree = std::make_shared<Tree>();
    tree->Graft = tree;
    EXPECT_THROW(ToJson(tree), JsonError);
    // The tree owns itself through this pointer and would never be freed if the circle were not
    // broken.
    tree->Graft.reset();
}

struct Well {
    int Depth = 1;
    int Buckets = 1;
    int Level = 0;
    int level = 0;
    int Secret = 0;
    int Cache = 0;
    std::vector<int> Stones{1, 2};

    int Volume() const { return Depth * 10; }
    void FillCache() { Cache = Level + level; }

    static void Describe(Fields<Well>& fields) {
        // ZeroWhenAbsent concerns Buckets alone: missing from the text, Buckets becomes 0 while
        // Depth keeps its initial 1.
        fields.Field("Depth", &Well::Depth).Field("Buckets", &Well::Buckets).ZeroWhenAbsent();
        fields.Field("Level", &Well::Level).AlwaysWritten().Field("level", &Well::level);
        fields.Field("Secret", &Well::Secret).ReadOnly().Field("Cache", &Well::Cache).NotSaved();
        fields.Field("Stones", &Well::Stones).Getter("Volume", &Well::Volume).AfterRead(&Well::FillCache);
    }
};

TEST(Serialization, FollowsTheOptionsOfEachMember) {
    // Two members differ only in case, so the exact name has to win: 4 goes to level, and Level
    // stays 0.
    const auto well = FromJson<Well>(R"({"level":4,"Secret":5,"Cache":6,"Volume":7,"Stones":[3]})");
    EXPECT_EQ(well.Buckets, 0);
    EXPECT_EQ(well.Secret, 5);
    // Computed by FillCache after all fields were read, as 0 + 4; the 6 from the text does not
    // last.
    EXPECT_EQ(well.Cache, 4);
    // Depth is written although it equals its initializer, because a default means zero and not
    // the initial value. Level is zero but marked as always written, Secret was read but is not
    // written, Stones was replaced and not appended to, and Volume comes from the getter, not from
    // the 7 in the text.
    EXPECT_EQ(ToJson(well), R"({"Depth":1,"Level":0,"level":4,"Stones":[3],"Volume":10})");
}

// Comes as one number or as several.
struct Sizes {
    std::vector<int> Values;

    // The qualification is needed because the member functions hide the free functions of the same
    // names.
    JsonValue ToJsonValue() const { return vallowyn::ToJsonValue(Values); }
    static Sizes FromJsonValue(const JsonValue& json) {
        return {json.IsArray() ? vallowyn::FromJsonValue<std::vector<int>>(json) : std::vector{json.AsInt()}};
    }
};

TEST(Serialization, LetsATypeConvertItself) {
    const auto sizes = FromJson<std::vector<Sizes>>("[1,[2,3]]");
    EXPECT_THAT(sizes.at(0).Values, ElementsAre(1));
    // The single number comes back as a list of one, since writing does not remember which form
    // was read.
    EXPECT_EQ(ToJson(sizes), "[[1],[2,3]]");
}

} // namespace
} // namespace vallowyn
