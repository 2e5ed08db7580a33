#include <fmt/format.h>

#include "contracts/progression/IContextualPlayerService.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Targets.h"

namespace vallowyn::drive {
namespace {

// A window that waits for the player, and the control of its own that a player taps to answer it.
struct Answer {
    std::string_view Control;
    std::string (*Said)();
};

// A return after a long time away offers what the island gathered meanwhile, over everything else, the story's
// dialogs too; the bot takes it without gems. The story's dialogs come next, since they lie over all the rest: a tap
// finishes a line's typing, the next turns the page. A highlight presses the button that it lies on.
const Answer Answers[] = {
    {"OfflineAccumulationForm(Clone)/Claim",
     [] { return std::string("collected what the island gathered while away"); }},
    {"NarrativeDialogs/SimpleWithAvatars/Speech", [] { return std::string("read a line of the story"); }},
    {"NarrativeDialogs/Simple/Speech", [] { return std::string("read a line of the story"); }},
    // The story walks a player who reaches communities over to their scene; the bot plays on the island.
    {"ReturnToIsland", [] { return std::string("went home from the community's scene"); }},
    // What is bought is presented at once: a chest opens on a tap, each reward takes a tap, and the summary closes.
    {"RewardBox/ChestButton", [] { return std::string("opened a chest"); }},
    {"RewardBox/Pages", [] { return std::string("looked at a reward"); }},
    {"RewardBox/Collect", [] { return std::string("collected the rewards"); }},
    {"LevelUp/HighlightCanvas(Clone)",
     [] { return fmt::format("reached level {}", Require<IContextualPlayerService>().GetPlayer()->Level.Value()); }},
    {"LevelUp",
     [] { return fmt::format("reached level {}", Require<IContextualPlayerService>().GetPlayer()->Level.Value()); }},
};

} // namespace

// Until a window is answered, its turn of the queue goes on, and every later window waits behind it.
Move WindowPlay::TakeTurn() {
    for (const Answer& answer : Answers) {
        if (FindShown(_game.GetEngine(), answer.Control).empty()) continue;
        const Call tap = ParseCall(fmt::format("tap {}", answer.Control));
        tap.Target->Run(_game, tap.Words);
        return answer.Said();
    }
    return std::nullopt;
}

} // namespace vallowyn::drive
