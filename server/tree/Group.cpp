/*
 * Finds a player's group through the id in the player's own record.
 */
#include "server/tree/Group.h"

namespace vallowyn::server {

std::optional<Group> Group::NamedBy(const Tree& tree, const std::string& user) {
    const Json id = tree.Read({"players", user, "data", "group", "id"});
    // An empty id must stop here, because the tree refuses an empty key by ending the request.
    if (!id.is_string() || id == "") return std::nullopt;
    return Group(tree, id.get<std::string>());
}

std::optional<Group> Group::Of(const Tree& tree, const std::string& user) {
    auto group = NamedBy(tree, user);
    return group && group->Has(user) ? group : std::nullopt;
}

} // namespace vallowyn::server
