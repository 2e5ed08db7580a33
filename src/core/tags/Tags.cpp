/*
 * Evaluates tag expressions against lists of tag names, and builds and searches the tag lists that
 * events carry. An expression is cut at "," first and each piece at "&", so "&" binds tighter, and
 * there is no grouping. Tags are compared as exact text by a linear search, and an event's enum
 * name is compared the same way.
 */
#include "core/tags/Tags.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/text/Strings.h"
#include "core/tags/TagEvent.h"

namespace vallowyn {

VALLOWYN_ENUM_NAMES(TagEvent)

namespace {

constexpr char OrOperator = ',';
constexpr char AndOperator = '&';
constexpr char NotOperator = '!';

bool HasTag(const std::vector<std::string>& tags, std::string_view tag) {
    return std::ranges::find(tags, tag) != tags.end();
}

// Only the very first character negates: " !A" asks for a tag named "!A".
bool TermHolds(std::string_view term, const std::vector<std::string>& tags) {
    const bool negated = term.starts_with(NotOperator);
    if (negated) term.remove_prefix(1);
    // With the tag A present, "!A" compares true with true and fails. Blanks after the "!" are
    // trimmed, so "! A" also looks for A.
    return HasTag(tags, TrimView(term)) != negated;
}

} // namespace

bool TagHelper::IsValid(std::string_view tagExpression, const std::vector<std::string>& sourceTags) {
    // The star is special only as the whole expression. In "A,*" it is an ordinary tag name.
    if (tagExpression == "*") return true;
    return std::ranges::any_of(Split(tagExpression, OrOperator), [&](const std::string& alternative) {
        return IsExpressionValid(alternative, sourceTags);
    });
}

bool TagHelper::IsValid(std::string_view tagExpression, const ITaggable& taggable) {
    return IsValid(tagExpression, taggable.GetTags());
}

bool TagHelper::IsExpressionValid(std::string_view expression, const std::vector<std::string>& tags) {
    // The first failing term ends the search, so "A&" is false without A and throws with it.
    return std::ranges::all_of(Split(expression, AndOperator), [&](const std::string& term) {
        if (term.empty()) {
            throw MalformedTagExpression(fmt::format("The tag expression \"{}\" has an empty term.", expression));
        }
        return TermHolds(term, tags);
    });
}

std::vector<std::string> TagHelper::CombineTags(const std::vector<std::string>& first,
                                                const std::vector<std::string>& second) {
    std::vector<std::string> combined;
    for (const std::vector<std::string>* tags : {&first, &second}) {
        for (const std::string& tag : *tags) {
            // Searching the result, not the first list, also drops repeats within one list: {A, A}
            // and {B, A} give {A, B}.
            if (!HasTag(combined, tag)) combined.push_back(tag);
        }
    }
    return combined;
}

TagsReported::TagsReported(std::vector<std::string> tags) : Tags(std::move(tags)) {}

TagsReported::TagsReported(TagEvent name, std::vector<std::string> tags) : Tags(std::move(tags)) {
    Tags.push_back(EnumName(name));
}

bool TagsReported::Contains(std::string_view tag) const {
    return HasTag(Tags, tag);
}

bool TagsReported::Contains(TagEvent name) const {
    return Contains(EnumName(name));
}

} // namespace vallowyn
