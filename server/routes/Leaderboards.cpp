/*
 * Adds to players' scores and serves pages of the ranking. No rank is stored: a request rebuilds
 * the ranking of one board and cohort from the scores table, fills it up with simulated neighbours
 * and reads places from it. Places count from 0 in the code, ranks from 1 in requests and replies.
 * An update settles the cohort before it writes, since the player's row ties them to it from then
 * on.
 */
#include <algorithm>
#include <limits>
#include <map>

#include "server/routes/Routes.h"
#include "server/tree/Neighbours.h"

namespace vallowyn::server {
namespace {

constexpr std::int32_t DefaultCohortSize = 50;
// The cap on a stored score, so that the cast to a 32-bit count in AddToScore stays in range.
constexpr double MaxScore = std::numeric_limits<std::int32_t>::max();

struct Entry {
    std::string User;
    std::string Name;
    std::int64_t Profile = 0;
    double Score = 0;
};

using Ranking = std::vector<Entry>;

// Best first, and among equals whoever came first. Neighbours take the places that no player has taken.
Ranking Rank(World& world, const std::string& board, const std::string& cohort) {
    // Equal keys keep their order of insertion, so the query's rowid order settles ties, and
    // neighbours, added last, stand below players with the same score.
    std::multimap<double, Entry, std::greater<>> byScore;
    const auto add = [&](const Entry& entry) { byScore.emplace(entry.Score, entry); };
    std::int64_t capacity = 0;
    for (const Row& row : world.Db.All("SELECT user, name, profile, score, capacity FROM scores "
                                       "WHERE board = ? AND cohort = ? ORDER BY rowid",
                                       {board, cohort})) {
        add({row.Text(0), row.Text(1), row.Integer(2), row.Real(3)});
        // Stays 0 when the cohort has no rows, so an unknown cohort gets no neighbours and its
        // ranking is empty.
        capacity = row.Integer(4);
    }
    // The size is tested again for each neighbour: with a capacity of 50 and 3 players, at most 47
    // get in.
    for (const Neighbour& neighbour : Neighbours)
        if (world.Setup.Neighbours && std::ssize(byScore) < capacity)
            add({std::string(neighbour.Id), std::string(neighbour.Name), 1, neighbour.Score});

    Ranking ranking;
    for (auto& [score, entry] : byScore) ranking.push_back(std::move(entry));
    return ranking;
}

// For a user who is not ranked this is the place just past the end, which PageAround answers with
// an empty list.
std::int64_t PlaceOf(const Ranking& ranking, const std::string& user) {
    return std::ranges::find(ranking, user, &Entry::User) - ranking.begin();
}

Json Describe(const Ranking& ranking, std::int64_t place) {
    const Entry& entry = ranking.at(static_cast<std::size_t>(place));
    return {{"rank", place + 1},      {"userId", entry.User}, {"userProfile", entry.Profile},
            {"userName", entry.Name}, {"score", entry.Score}, {"cohortSize", ranking.size()}};
}

// The cohort that the game sends is ignored: it is empty in each of several first updates, and stale in a new event.
std::string CohortFor(Call& call, const std::string& board, std::int32_t capacity) {
    if (const auto own = call.Db.First("SELECT cohort FROM scores WHERE board = ? AND user = ?", {board, call.User}))
        return own->Text(0);
    // Counts stored rows, which are players, so a cohort that neighbours have filled is still open
    // to newcomers.
    const auto open = call.Db.First("SELECT cohort FROM scores WHERE board = ? GROUP BY cohort HAVING COUNT(*) < ?",
                                    {board, capacity});
    return open ? open->Text(0) : call.NewId();
}

Response AddToScore(Call& call) {
    const std::string board = Text(call.Body, "leaderboardId");
    const double amount = Number(call.Body, "amount");
    const std::int32_t wishedSize = Integer(call.Body, "cohortSize");
    RequireWellFormed(!board.empty() && amount >= 0 && wishedSize >= 0);

    const std::int32_t capacity = wishedSize > 0 ? wishedSize : DefaultCohortSize;
    const std::string cohort = CohortFor(call, board, capacity);
    // A later update leaves cohort and capacity as first written, whatever size it asks for.
    call.Db.Run(
        "INSERT INTO scores VALUES(?1, ?2, ?3, ?4, ?5, ?6, MIN(?7, ?8)) "
        "ON CONFLICT DO UPDATE SET name = ?5, profile = ?6, score = MIN(score + ?7, ?8)",
        {board, call.User, cohort, capacity, Text(call.Body, "name"), Integer(call.Body, "profile"), amount, MaxScore});

    const Ranking ranking = Rank(call, board, cohort);
    const std::int64_t place = PlaceOf(ranking, call.User);
    return Ok({{"leaderboardId", board},
               {"cohort", cohort},
               {"cohortSize", ranking.size()},
               {"count", static_cast<std::int32_t>(ranking.at(static_cast<std::size_t>(place)).Score)},
               {"rank", place + 1}});
}

// A page begins "offset" rows above the given place. It always holds that place: the game looks for its rank in it.
Response PageAround(const Call& call, const Ranking& ranking, std::int64_t place) {
    const std::int64_t size = std::ssize(ranking);
    // Has to come before the clamps: in an empty ranking, the first one would have a lower bound
    // above its upper bound, which is undefined.
    if (place < 0 || place >= size) return Ok(Json::array());
    const std::int64_t count = std::clamp<std::int64_t>(call.IntegerArgument(3), 1, size);
    const std::int64_t above = std::clamp<std::int64_t>(call.IntegerArgument(4), 0, count - 1);
    // Near either end the page shifts instead of shrinking. With 10 rows, a count of 5 and an
    // offset of 2, place 9 gives rows 5 to 9, and place 0 gives rows 0 to 4.
    const std::int64_t first = std::clamp<std::int64_t>(place - above, 0, size - count);

    Json rows = Json::array();
    for (std::int64_t row = first; row < first + count; ++row) rows.push_back(Describe(ranking, row));
    return Ok(rows);
}

Response PageByUser(Call& call) {
    const Ranking ranking = Rank(call, call.Arguments[0], call.Arguments[1]);
    return PageAround(call, ranking, PlaceOf(ranking, call.Arguments[2]));
}

Response PageByRank(Call& call) {
    const std::int64_t rank = call.IntegerArgument(2);
    // Rank 1 is place 0; a rank of 0 becomes place -1 and gives an empty page.
    return PageAround(call, Rank(call, call.Arguments[0], call.Arguments[1]), rank - 1);
}

Response RowsOfUsers(Call& call) {
    const Ranking ranking = Rank(call, call.Arguments[0], call.Arguments[1]);
    const std::vector<std::string> users = Split(call.Arguments[2], ',');
    Json rows = Json::array();
    // Going through the ranking, not the request, gives the rows best first, without repeats for
    // an id sent twice, and skips ids that are not ranked.
    for (const Entry& entry : ranking)
        if (std::ranges::count(users, entry.User) > 0) rows.push_back(Describe(ranking, PlaceOf(ranking, entry.User)));
    return Ok(rows);
}

} // namespace

void AddLeaderboardRoutes(Routes& routes) {
    routes.push_back({"POST", "/game/leaderboards/update", Access::Player, AddToScore});
    routes.push_back(
        {"GET", "/game/leaderboards/leaderboard/*/cohort/*/user/*/count/*/offset/*", Access::Player, PageByUser});
    routes.push_back(
        {"GET", "/game/leaderboards/leaderboard/*/cohort/*/rank/*/count/*/offset/*", Access::Player, PageByRank});
    routes.push_back({"GET", "/game/leaderboards/leaderboard/*/cohort/*/users/*", Access::Player, RowsOfUsers});
}

} // namespace vallowyn::server
