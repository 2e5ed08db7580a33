/*
 * Checks tag expressions against a fixed set of tags, the merging of tags from several objects,
 * and the tags reported with an event. In an expression a comma separates alternatives and & joins
 * terms that must all hold.
 */
#include "core/tags/Tags.h"

#include <gmock/gmock.h>

#include "core/tags/TagEvent.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

struct Tagged final : ITaggable {
    explicit Tagged(std::vector<std::string> tags) : Tags(std::move(tags)) {}
    std::vector<std::string> GetTags() const override { return Tags; }
    std::vector<std::string> Tags;
};

TEST(Tags, ExpressionsAreAlternativesOfTerms) {
    const Tagged oak({"MO_Seed", "Tree", "Rare"});
    // In the last one Bush&Fern fails, but Tree&!Bush holds, since Tree is present and Bush is
    // not.
    for (const char* holds : {"*", "Tree", "Tree&Rare", "Bush,Rare", "Bush, Tree", "!Bush", "Bush&Fern,Tree&!Bush"}) {
        EXPECT_TRUE(TagHelper::IsValid(holds, oak)) << holds;
    }
    // Case matters, and * is a wildcard only as the whole expression. A ! counts as negation only
    // at the very start of its term: " !Fern" fails although Fern is absent.
    for (const char* fails : {"tree", "Tree&Bush", "Tree&!Rare", "Tree&! Rare", "Bush, !Fern", "Tree&*", " *"}) {
        EXPECT_FALSE(TagHelper::IsValid(fails, oak)) << fails;
    }
    // An empty term is an error and not merely false, even beside a term that holds.
    for (const char* malformed : {"", "Tree&&Rare", "Bush,", ",Tree", "Tree&"}) {
        EXPECT_THROW(TagHelper::IsValid(malformed, oak), MalformedTagExpression) << malformed;
    }
}

TEST(Tags, CombiningKeepsEachTagAtItsFirstPosition) {
    // A repeats within one object and B is shared by both; each is kept once. The null entry is
    // skipped.
    const Tagged first({"A", "B", "A"});
    const Tagged second({"C", "B"});
    EXPECT_THAT(TagHelper::CombineTags(std::vector<const ITaggable*>{&first, nullptr, &second}),
                ElementsAre("A", "B", "C"));
}

TEST(Tags, AnEventsNameIsTheLastTagReported) {
    EXPECT_THAT(TagsReported(TagEvent::MergeObjectMerged, {"MO_1"}).Tags, ElementsAre("MO_1", "MergeObjectMerged"));
    EXPECT_THAT(TagsReported(static_cast<TagEvent>(167)).Tags, ElementsAre("GlobalImpactFormOpened"));
}

} // namespace
} // namespace vallowyn
