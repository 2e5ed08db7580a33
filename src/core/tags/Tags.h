#pragma once

#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/tags/TagEventType.h"

namespace vallowyn {

// A definition or a model that tag expressions can pick out.
class ITaggable {
public:
    virtual ~ITaggable() = default;

    virtual std::vector<std::string> GetTags() const = 0;
};

// A tag expression has an empty term.
class MalformedTagExpression : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Tag expressions: "A&!B,C" holds when A is present and B is not, or when C is. "*" always holds.
namespace TagHelper {

// Evaluation goes from left to right and stops once the answer is known. On reaching an empty term, the empty
// expression included, it throws MalformedTagExpression.
bool IsValid(std::string_view tagExpression, const std::vector<std::string>& sourceTags);
bool IsValid(std::string_view tagExpression, const ITaggable& taggable);

// Judges one alternative: terms joined by "&".
bool IsExpressionValid(std::string_view expression, const std::vector<std::string>& tags);

// Each tag once, at its first position.
std::vector<std::string> CombineTags(const std::vector<std::string>& first, const std::vector<std::string>& second);

// The same over pointers to taggables, skipping null ones.
template <std::ranges::range Taggables>
std::vector<std::string> CombineTags(const Taggables& taggables) {
    std::vector<std::string> combined;
    for (const auto& taggable : taggables) {
        if (taggable) combined = CombineTags(combined, taggable->GetTags());
    }
    return combined;
}

} // namespace TagHelper

namespace TagsReportedEvent {

// The game-wide broker signal that something worth reacting to has happened.
struct TagsReported {
    explicit TagsReported(std::vector<std::string> tags);
    // The event's name becomes the last tag.
    explicit TagsReported(TagEvent name, std::vector<std::string> tags = {});

    bool Contains(std::string_view tag) const;
    bool Contains(TagEvent name) const;

    std::vector<std::string> Tags;
};

} // namespace TagsReportedEvent

using TagsReportedEvent::TagsReported;

} // namespace vallowyn
