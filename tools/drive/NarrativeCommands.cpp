#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "contracts/narrative/ContentDiscoveryCommands.h"
#include "contracts/narrative/INarrativeStage.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/GameWorld.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "engine/Engine.h"
#include "narrative/screens/StoryDialogPresenter.h"

namespace vallowyn::drive {
namespace {

// As a step of the story does: the message and those that follow it, however often it has been read.
// The developer options' switch, thrown before the first start: a new player then meets no tutorial.
void SwitchStoryOff(Playthrough& game, Arguments) {
    game.Setup();
    if (!game.World()) throw Failure("the story belongs to the whole game: \"game\" comes first");
    game.World()->StoreSetting("NarrativeDisabled", 1);
}

void PlayStory(Playthrough& game, Arguments arguments) {
    game.Step();
    const auto played = Require<IStoryMessageService>().PlayMessage(arguments[0], arguments[1], /*allowReplay=*/true);
    if (played.HasError()) throw Failure(fmt::format("the story {}#{} was refused", arguments[0], arguments[1]));
}

void OverrideStoryLayout(Playthrough& game, Arguments arguments) {
    for (GameObject* object : game.GetEngine().GetScene().AllObjects(Inactive::Include)) {
        if (auto* presenter = object->GetComponent<StoryDialogPresenter>()) {
            return presenter->OverrideStoryMessage(arguments[0], arguments[1]);
        }
    }
    throw Failure("no scene shows story dialogs");
}

INarrativeStage& Stage() {
    auto* stage = Resolve<INarrativeStage>();
    if (!stage) throw Failure("no scene has the story's stage");
    return *stage;
}

// As a step does, with a tap on it pressing what it covers.
void HighlightObject(Playthrough& game, Arguments arguments) {
    game.Step();
    Stage().Highlight("scenario", arguments[0], "highlightTarget");
    game.Step();
}

void ShowPicture(Playthrough& game, Arguments arguments) {
    const auto seconds = ParseFloat(arguments[2]);
    if (!seconds) throw Failure(fmt::format("{} is no number of seconds", arguments[2]));
    game.Step();
    Stage().ShowFullscreenImage("scenario", arguments[0], arguments[1], *seconds);
}

// As a level-up with no box or card among its rewards asks for it.
void QueueDiscovery(Playthrough& game, Arguments) {
    game.Step();
    std::make_shared<QueueContentDiscoveryForPlayerLevelUpCommand>(RewardString())->Execute();
}

} // namespace

std::vector<Command> NarrativeCommands() {
    return {
        {"story off", "",
         "Switches the story off, as the developer options do, for a new player who is to meet no tutorial. After "
         "\"game\", before the start.",
         SwitchStoryOff},
        {"story play", "CHAIN MESSAGE", "Shows a story message and those after it, as a step of the story does.",
         PlayStory},
        {"story layout", "CATEGORY VALUE", "Changes the layout of the next story dialogs, as a step can.",
         OverrideStoryLayout},
        {"story highlight", "NAME", "Puts the tutorial's highlight on an object, as a step does.", HighlightObject},
        {"story picture", "PATH TRANSITION SECONDS", "Shows a picture over the whole screen, as a step does.",
         ShowPicture},
        {"story discovery", "", "Asks for the welcome of what has been discovered, as a level-up does.",
         QueueDiscovery},
    };
}

} // namespace vallowyn::drive
