#include <fmt/format.h>

#include "contracts/narrative/ContentDiscoveryCommands.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "engine/Engine.h"
#include "narrative/screens/StoryDialogPresenter.h"

namespace vallowyn::drive {
namespace {

// As a step of the story does: the message and those that follow it, however often it has been read.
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

// As a level-up with no box or card among its rewards asks for it.
void QueueDiscovery(Playthrough& game, Arguments) {
    game.Step();
    std::make_shared<QueueContentDiscoveryForPlayerLevelUpCommand>(RewardString())->Execute();
}

} // namespace

std::vector<Command> NarrativeCommands() {
    return {
        {"story play", "CHAIN MESSAGE", "Shows a story message and those after it, as a step of the story does.",
         PlayStory},
        {"story layout", "CATEGORY VALUE", "Changes the layout of the next story dialogs, as a step can.",
         OverrideStoryLayout},
        {"story discovery", "", "Asks for the welcome of what has been discovered, as a level-up does.",
         QueueDiscovery},
    };
}

} // namespace vallowyn::drive
