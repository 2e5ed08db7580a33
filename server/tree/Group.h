#pragma once

#include <optional>
#include <string>

#include "server/tree/Tree.h"

namespace vallowyn::server {

// A community and who is in it, as the tree has it.
struct Group {
    Group(const Tree& tree, std::string id) : Id(std::move(id)), Members(tree.Read({"groups", Id, "Members"})) {}

    // The group that a player's record names. The player writes that record, and may not be a member.
    static std::optional<Group> NamedBy(const Tree& tree, const std::string& user);

    // The group that a player's record names, if the player is in it.
    static std::optional<Group> Of(const Tree& tree, const std::string& user);

    bool Has(const std::string& user) const { return Members.contains(user); }

    std::string Id;
    Json Members; // By user id; null if there are none.
};

// Where the server notes the group that a player has just left, so that the farewell still reaches its chat.
inline Path DeparturePath(const std::string& user) {
    return {"departures", user};
}

} // namespace vallowyn::server
