#include <fmt/format.h>

#include "app/Application.h"
#include "base/io/Files.h"
#include "base/json/Json.h"
#include "base/json/Serialization.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/social/InboxModel.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/GameWorld.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

using Problem = std::optional<std::string>;

std::string PlayerId(Playthrough& game) {
    game.GetEngine();
    Run* run = Application::Current() ? Application::Current()->CurrentRun() : nullptr;
    if (!run || !run->Backend || run->Backend->GetUserId().empty()) return {};
    return run->Backend->GetUserId();
}

// A value as a scenario writes it: a string as it stands, anything else as compact JSON.
std::string Written(const JsonValue& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

std::string Shortened(const std::string& text) {
    constexpr std::size_t Most = 300;
    return text.size() <= Most ? text : text.substr(0, Most) + "...";
}

// A name, or the place of an element in a list, counted from 0.
const JsonValue* Member(const JsonValue& value, const std::string& name) {
    if (!value.IsArray()) return value.Find(name);
    const std::optional<int> place = ParseInt(name);
    if (!place || *place < 0 || std::size_t(*place) >= value.Size()) return nullptr;
    return &value.AsArray()[std::size_t(*place)];
}

// PATH is a section of the save, such as Core/merge, and then, if need be, the names that lead into its JSON.
Problem CheckSave(Playthrough& game, const std::string& path, const std::string& expected) {
    const std::string player = PlayerId(game);
    if (player.empty()) return "nobody is logged in";
    const std::map<std::string, std::string> save = game.World()->GetServer().ReadSave(player);
    for (const auto& [section, text] : save) {
        if (path != section && !path.starts_with(section + "/")) continue;
        const std::optional<JsonValue> document = JsonValue::TryParse(text);
        if (!document) return fmt::format("the section {} is not JSON", section);
        const JsonValue* value = &*document;
        for (const std::string& name :
             Split(std::string_view(path).substr(std::min(path.size(), section.size() + 1)), '/')) {
            if (name.empty()) continue;
            value = Member(*value, name);
            if (!value) return fmt::format("the save has no {}; {} holds {}", path, section, Shortened(text));
        }
        if (Written(*value) == expected) return std::nullopt;
        return fmt::format("the save holds {}", Written(*value));
    }
    std::vector<std::string> sections;
    for (const auto& [section, text] : save) sections.push_back(section);
    return fmt::format("the save has no section for {}; it has {}", path,
                       sections.empty() ? "none" : Join(sections, ", "));
}

// A save document is an object of sections by "<context>/<key>"; a section may be written as JSON or as its text.
void StartFromSave(Playthrough& game, Arguments arguments) {
    game.Setup();
    if (!game.World()) throw Failure("a save needs the whole game: \"game\" comes first");
    const std::optional<std::string> text = ReadFile(arguments[0]);
    if (!text) throw Failure(fmt::format("there is no file {}", arguments[0]));
    const std::optional<JsonValue> document = JsonValue::TryParse(*text);
    if (!document || !document->IsObject()) throw Failure("a save is a JSON object of sections such as \"Core/merge\"");

    JsonValue body = JsonObject();
    for (const auto& [section, value] : document->AsObject()) {
        if (std::ranges::count(section, '/') != 1) throw Failure(fmt::format("{} names no section", section));
        body.Set(section, Written(value));
    }
    game.World()->StoreSave(body.Dump());
}

// As a rule of the game grants, say for a task or a purchase: what it opens is presented as the game presents it.
void GrantRewards(Playthrough& game, Arguments arguments) {
    if (PlayerId(game).empty()) throw Failure("nobody is logged in to grant to");
    auto* rewards = Resolve<IRewardService>();
    if (!rewards) throw Failure("the game has no rewards yet");
    const auto granted = rewards->ProcessRewardAction(RewardContext::Debug, RewardString(arguments[0]));
    if (granted.HasError()) throw Failure(fmt::format("the grant was refused: {}", granted.ErrorCode));
    game.Step();
}

// As the game's administrators send one: a message that shows itself, and arrives through the realtime tree. Players
// themselves may not send one, so it goes past the server's routes.
void SendInboxMessage(Playthrough& game, Arguments arguments) {
    if (!game.World()) throw Failure("only the whole game, started with \"game\", has a server to send from");
    const std::string player = PlayerId(game);
    if (player.empty()) throw Failure("nobody is logged in to send to");
    const InboxItemModel item{.Visibility = InboxItemVisibility::Interstitial,
                              .Category = InboxItemCategory::AdminGrant,
                              .Title = arguments[0],
                              .Message = arguments[1],
                              .Reward = RewardString(arguments.size() > 2 ? arguments[2] : std::string())};
    game.World()->GetServer().SendToInbox(player, ToJson(item));
    game.Step();
}

void ExpectSave(Playthrough& game, Arguments arguments) {
    if (!game.World()) throw Failure("only the whole game, started with \"game\", has a save");
    game.Await([&] { return CheckSave(game, arguments[0], arguments[1]); });
}

} // namespace

std::vector<Command> SaveCommands() {
    return {
        {"start save", "FILE",
         "Lets the new player's first load find this save on the server: a JSON object of sections such as "
         "\"Core/merge\". After \"game\", before the start.",
         StartFromSave},
        {"expect save", "PATH VALUE",
         "Waits until the server holds VALUE in the player's save, at a section such as Core/merge and then the names, "
         "or places from 0 in a list, within it: Shared/resources/0/Id.",
         ExpectSave},
        {"grant", "REWARDS", "Grants a reward string, such as RR:G:RewardBox:RB_Small:1, as the game's rules do.",
         GrantRewards},
        {"inbox", "TITLE MESSAGE [REWARDS]", "Sends the player a message that shows itself, with what it gives.",
         SendInboxMessage},
    };
}

} // namespace vallowyn::drive
