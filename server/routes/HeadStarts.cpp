/*
 * Records what players give towards an event's head start, and lets a player claim the reward
 * once. Contribute and Claim write to the same row for a context and player, so either may come
 * first. A claimed row stays until a new season forgets it.
 */
#include "server/routes/Routes.h"
#include "server/tree/Group.h"

namespace vallowyn::server {
namespace {

std::string EventContext(const Call& call) {
    std::string context = Text(call.Body, "context");
    RequireWellFormed(!context.empty());
    return context;
}

Response Contribute(Call& call) {
    const std::int32_t amount = Integer(call.Body, "amount");
    RequireWellFormed(amount >= 0);
    // Amounts add up and stop at the largest 32-bit value: 2147483000 and then 1000 are kept as
    // 2147483647.
    call.Db.Run("INSERT INTO head_starts VALUES(?1, ?2, ?3, FALSE) "
                "ON CONFLICT DO UPDATE SET amount = MIN(amount + ?3, 2147483647)",
                {EventContext(call), call.User, amount});
    return Ok(true);
}

Response ListContributions(Call& call) {
    const auto group = Group::Of(call.Nodes, call.User);
    Json contributions = Json::object();
    for (const Row& row :
         call.Db.All("SELECT user, amount, claimed FROM head_starts WHERE context = ?", {call.Arguments[0]})) {
        const std::string& user = row.Text(0);
        // Without a group, the caller sees just their own row.
        if (user == call.User || (group && group->Has(user)))
            contributions[user] = {{"amount", row.Integer(1)}, {"claimed", row.Integer(2) != 0}};
    }
    return Ok(contributions);
}

// The game grants the reward on true. It is the community's, so a member who gave nothing has a claim too.
Response Claim(Call& call) {
    // A repeated claim fails the WHERE, changes no row and answers false.
    const int changed = call.Db.Run("INSERT INTO head_starts VALUES(?, ?, 0, TRUE) "
                                    "ON CONFLICT DO UPDATE SET claimed = TRUE WHERE NOT claimed",
                                    {EventContext(call), call.User});
    return Ok(changed == 1);
}

} // namespace

// Unclaimed rows stay, so what they hold carries over into the next season.
void ForgetClaimedHeadStarts(World& world) {
    world.Db.Run("DELETE FROM head_starts WHERE claimed");
}

void AddHeadStartRoutes(Routes& routes) {
    routes.push_back({"PUT", "/game/lte/contribution", Access::Player, Contribute});
    routes.push_back({"GET", "/game/lte/contribution/*", Access::Player, ListContributions});
    routes.push_back({"POST", "/game/lte/claimHeadStartReward", Access::Player, Claim});
}

} // namespace vallowyn::server
