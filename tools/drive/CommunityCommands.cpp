#include <fmt/format.h>

#include "contracts/social/IGroupService.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"
#include "drive/Commands.h"
#include "drive/GameWorld.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

// One of the simulated neighbours who keeps no community of their own.
constexpr const char* NewcomerId = "neighbour-isla";
constexpr const char* NewcomerName = "Isla (simulated)";

// As if another player had followed the invitation: the newcomer stands in the player's group, as a member.
void NeighbourJoins(Playthrough& game, Arguments) {
    game.Step();
    auto* groups = Resolve<IGroupService>();
    if (!game.World() || !groups) throw Failure("only the whole game has neighbours; start it with \"game\"");
    const std::string groupId = groups->GetGroup()->Id.Value();
    game.World()->GetServer().WriteTree(fmt::format("groups/{}/Members/{}", groupId, NewcomerId),
                                        fmt::format(R"({{"UserId": "{}", "Name": "{}", "Role": "Member", "JoinDate": {},
                        "WeeklyContent": {{"Tasks": 0, "Resource": 12, "Keys": 1}}}})",
                                                    NewcomerId, NewcomerName, TimeHelper::CurrentUTCTimeInSeconds()));
    game.Step();
}

} // namespace

std::vector<Command> CommunityCommands() {
    return {
        {"neighbour joins", "", "A simulated neighbour joins the player's community, as a member.", NeighbourJoins},
    };
}

} // namespace vallowyn::drive
