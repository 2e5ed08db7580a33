/*
 * Writes a ready-made group of simulated players into the tree, under a fixed id.
 */
#include "server/tree/Neighbours.h"

namespace vallowyn::server {

void SettleNeighbours(World& world) {
    constexpr std::array roles{"OriginalFounder", "Moderator", "Member"};
    Json members;
    // The roles pair with the first three neighbours in order: Fern is the original founder, Bram
    // a moderator and Wren a member.
    for (std::size_t place = 0; place < roles.size(); ++place) {
        const Neighbour& neighbour = Neighbours.at(place);
        members[neighbour.Id] = {{"UserId", neighbour.Id},
                                 {"Name", neighbour.Name},
                                 {"Role", roles.at(place)},
                                 {"JoinDate", world.NowInSeconds()},
                                 {"WeeklyContent", {{"Tasks", 0}, {"Resource", 0}, {"Keys", 0}}}};
    }
    // A write replaces the whole node, so calling this again drops whoever has joined since and
    // sets the join dates anew.
    world.Nodes.Write({"groups", "00000000-0000-4000-8000-000000000000"},
                      {{"Name", "Simulated Neighbours"},
                       {"Slogan", "Ask us for anything. We are not real players."},
                       {"Members", members}});
}

} // namespace vallowyn::server
