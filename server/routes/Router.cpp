/*
 * Picks the route that answers a request. The listed Add functions fill one table at the first
 * request, with each path split into segments, and later requests reuse it. A request takes the
 * first pattern that has its method and fits its segments, so where two patterns fit, the order of
 * registration decides. What stood at the stars becomes the arguments.
 */
#include "server/routes/Router.h"

#include <algorithm>
#include <charconv>

#include "server/routes/Routes.h"

namespace vallowyn::server {
namespace {

struct Pattern {
    Route Target;
    std::vector<std::string> Segments;
};

std::vector<Pattern> CollectPatterns() {
    Routes routes;
    for (const auto add :
         {AddTreeRoutes, AddSaveRoutes, AddContentRoutes, AddAuthRoutes, AddStatusRoutes, AddActivityRoutes,
          AddTradeRoutes, AddInboxRoutes, AddLeaderboardRoutes, AddHeadStartRoutes, AddTovrelRoutes})
        add(routes);

    std::vector<Pattern> patterns;
    for (const Route& route : routes) patterns.push_back({route, Split(route.Path, '/')});
    return patterns;
}

// Turns "%2F" into a slash, and copies an incomplete or non-hexadecimal escape such as "%2" or
// "%zz" as it stands. A plus sign stays a plus.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        unsigned char byte = 0;
        const char* digits = text.data() + at + 1;
        const bool isEscape =
            text[at] == '%' && at + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        plain += isEscape ? static_cast<char>(byte) : text[at];
        if (isEscape) at += 2;
    }
    return plain;
}

} // namespace

Match FindRoute(const Request& request) {
    static const std::vector<Pattern> patterns = CollectPatterns();

    // Empty segments count: "player/clear/" with its id missing must never be taken for "player/clear".
    const std::vector<std::string> segments =
        Split(std::string_view(request.Path).substr(0, request.Path.find('?')), '/');
    const auto fits = [](const std::string& wanted, const std::string& given) {
        return wanted == "*" || wanted == given;
    };
    for (const Pattern& pattern : patterns) {
        // Paths of unequal length never fit, so a star stands for exactly one segment, which may
        // be empty.
        if (pattern.Target.Method != request.Method || !std::ranges::equal(pattern.Segments, segments, fits)) continue;
        // Target refers into the static table, so it stays valid after the return.
        Match match{pattern.Target, {}};
        // Unescaping after the split keeps an escaped slash inside its argument.
        for (std::size_t index = 0; index < segments.size(); ++index)
            if (pattern.Segments[index] == "*") match.Arguments.push_back(Unescape(segments[index]));
        return match;
    }
    throw Refusal(Refused::NotFound, "NoSuchRoute");
}

} // namespace vallowyn::server
