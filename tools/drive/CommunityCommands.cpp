#include <algorithm>

#include <fmt/format.h>

#include "base/async/Task.h"
#include "contracts/social/IGroupService.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"
#include "drive/Commands.h"
#include "drive/GameWorld.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "sdk/Device.h"

namespace vallowyn::drive {
namespace {

// One of the simulated neighbours who keeps no community of their own.
constexpr const char* NewcomerId = "neighbour-isla";
constexpr const char* NewcomerName = "Isla";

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

// Runs frames until the group service has answered, and fails with its refusal.
void AwaitAnswer(Playthrough& game, const Task<ServiceResponse<std::string>>& answer, std::string_view what) {
    game.Await([&]() -> std::optional<std::string> {
        if (answer.IsPending()) return fmt::format("{} has had no answer", what);
        return std::nullopt;
    });
    if (const auto& response = answer.Result(); response.HasError())
        throw Failure(fmt::format("{} was refused: {}", what, response.ErrorCode));
}

IGroupService& Groups(Playthrough& game) {
    game.Step();
    auto* groups = Resolve<IGroupService>();
    if (!groups) throw Failure("the game has no community yet; it needs the whole game (\"game\")");
    return *groups;
}

void FoundCommunity(Playthrough& game, Arguments arguments) {
    const auto named = Groups(game).SetGroupName(arguments[0]);
    AwaitAnswer(game, named, "the name");
}

// The neighbour's group is read on the neighbour's device, as its invitation would carry it.
void JoinCommunity(Playthrough& game, Arguments arguments) {
    if (!game.Fellows()) throw Failure("there is no other game");
    std::string groupId;
    game.Fellows()->Within(arguments[0],
                           [&](Playthrough& neighbour) { groupId = Groups(neighbour).GetGroup()->Id.Value(); });
    const auto joined = Groups(game).JoinGroup(groupId);
    AwaitAnswer(game, joined, "joining");
}

// The friend taps the link in the message that the player shared, which ends with it; a player who only copied the
// link sends it alone. The link then opens as any link from outside does.
void FollowInvitation(Playthrough& game, Arguments arguments) {
    if (!game.Fellows()) throw Failure("there is no other game");
    std::string copied;
    game.Fellows()->Within(arguments[0], [&](Playthrough& neighbour) {
        neighbour.Step();
        if (auto* clipboard = Resolve<IClipboard>()) copied = clipboard->GetText();
    });
    const auto end = copied.find_last_not_of(" \t\n");
    if (end == std::string::npos) throw Failure(arguments[0] + " has copied no invitation");
    const auto space = copied.find_last_of(" \t\n", end);
    const std::size_t start = space == std::string::npos ? 0 : space + 1;
    const std::string link[] = {copied.substr(start, end + 1 - start)};
    const auto opens = std::ranges::find(AllCommands(), std::string_view("link"), &Command::Name);
    opens->Run(game, link);
}

void DriveGame(Playthrough& game, Arguments arguments) {
    if (!game.Fellows()) throw Failure("only a scenario can drive several games");
    game.Fellows()->Drive(arguments[0]);
}

} // namespace

std::vector<Command> CommunityCommands() {
    return {
        {"neighbour joins", "", "A simulated neighbour joins the player's community, as a member.", NeighbourJoins},
        {"as", "NAME",
         "Drives the game called NAME with the lines that follow. The first name is the first game's; a new one starts "
         "another game, on a profile and a clock of its own, against the first one's server.",
         DriveGame},
        {"community found", "NAME", "Names the player's group, which makes it a community, as its founding form does.",
         FoundCommunity},
        {"community join", "GAME", "Joins the community of the player of another game, as its invitation does.",
         JoinCommunity},
        {"invitation from", "GAME",
         "Follows the invitation that the player of another game last copied or shared, as a tap on it in their "
         "message would: the link opens in this game.",
         FollowInvitation},
    };
}

} // namespace vallowyn::drive
