#include <fmt/format.h>

#include "base/async/Task.h"
#include "contracts/social/IGroupService.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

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

void DriveGame(Playthrough& game, Arguments arguments) {
    if (!game.Fellows()) throw Failure("only a scenario can drive several games");
    game.Fellows()->Drive(arguments[0]);
}

} // namespace

std::vector<Command> CommunityCommands() {
    return {
        {"as", "NAME",
         "Drives the game called NAME with the lines that follow. The first name is the first game's; a new one starts "
         "another game, on a profile and a clock of its own, against the first one's server.",
         DriveGame},
        {"community found", "NAME", "Names the player's group, which makes it a community, as its founding form does.",
         FoundCommunity},
        {"community join", "GAME", "Joins the community of the player of another game, as its invitation does.",
         JoinCommunity},
    };
}

} // namespace vallowyn::drive
