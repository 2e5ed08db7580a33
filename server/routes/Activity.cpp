/*
 * Adds one line to the activity log of the caller's community in the realtime tree. The request is
 * checked first, then the player's group is looked up, and the entry goes in under a new stamp
 * that serves as its key, its id and the reply. A farewell is judged by different rules from the
 * rest, because the player may already have left.
 */
#include <array>

#include "server/routes/Routes.h"
#include "server/tree/Group.h"

namespace vallowyn::server {
namespace {

constexpr std::array<std::string_view, 9> ActivityCategories{"PlayerChat",    "TradeRequest",      "TradeFulfilment",
                                                             "TreePurchased", "PlayerJoined",      "PlayerLeft",
                                                             "PlayerRemoved", "PlayerRoleChanged", "ChatEmote"};

// The game sends its farewell and leaves without waiting, so either may arrive first. One line is let in afterwards.
bool MaySayFarewell(Call& call, const Group& group) {
    // Read before the next line clears the mark, which counts just for the group it names.
    const bool hasJustLeft = call.Nodes.Read(DeparturePath(call.User)) == group.Id;
    call.Nodes.Write(DeparturePath(call.User), nullptr);
    return group.Has(call.User) || (hasJustLeft && !group.Members.empty());
}

Response LogActivity(Call& call) {
    const std::string_view category = ActivityCategories.at(Choice(call.Body, "Category", ActivityCategories));
    const Json& parameters = Member(call.Body, "Params");
    RequireWellFormed(parameters.is_null() || parameters.is_object());
    Json entry{{"PlayerId", call.User}, {"Category", category}, {"Content", Text(call.Body, "Content")}};
    entry["Params"] = parameters;
    if (category == "PlayerJoined" || category == "PlayerLeft") entry["Content"] = call.User;

    const auto group = Group::NamedBy(call.Nodes, call.User);
    if (category == "PlayerLeft") {
        // A farewell that cannot be logged still gets a normal reply, with an empty id, where
        // other categories are refused.
        if (!group || !MaySayFarewell(call, *group)) return Ok("");
    } else if (!group || !group->Has(call.User)) {
        throw Refusal(Refused::Forbidden, "PlayerNotInGroup");
    }

    const std::int64_t id = call.NewStamp();
    entry["Id"] = id;
    call.Nodes.Write({"groups", group->Id, "ActivityLog", std::to_string(id)}, entry);
    return Ok(std::to_string(id));
}

} // namespace

void AddActivityRoutes(Routes& routes) {
    routes.push_back({"POST", "/game/activity", Access::Player, LogActivity});
}

} // namespace vallowyn::server
