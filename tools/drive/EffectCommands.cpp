#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"
#include "ui/shell/CollectionAnimationEvent.h"

namespace vallowyn::drive {
namespace {

void Swipe(Playthrough& game, Arguments arguments) {
    const std::optional<SwipeTransition> transition = ParseEnum<SwipeTransition>(arguments[0]);
    if (!transition) throw Failure(fmt::format("there is no transition {}", arguments[0]));
    game.Step();
    MessageBroker::Default().Publish(
        ShowSwipeEvent{.Transition = *transition, .ShowLoadingSpinner = arguments.size() > 1});
}

// The flight borrows a place of the HUD that no reward is ever sent to.
void FlyIn(Playthrough& game, Arguments arguments) {
    constexpr ScreenItemType Place = ScreenItemType::Trophy;
    game.Step();
    const std::vector<GameObject*> targets = FindShown(game.GetEngine(), arguments[2]);
    if (targets.empty()) throw Failure(ExplainAbsence(game.GetEngine(), arguments[2]));
    auto* effects = game.GetEngine().GetScene().FindComponent<ScreenEffects>();
    if (!effects) throw Failure("the scene has no layer for fly-ins");

    ServiceContainer::Application().Replace<IScreenEffects>(*effects);
    targets.front()->GetOrAddComponent<ScreenPositionTag>().UpdateItem(Place);
    const bool isSurge = arguments.size() > 3;
    MessageBroker::Default().Publish(
        CollectionAnimationEvent{.Is3DSpace = true,
                                 .IsSurgeItem = isSurge,
                                 .CanInteract = isSurge,
                                 .Target = Place,
                                 .ItemsToMove = {{arguments[0], std::stoi(arguments[1])}}});
}

} // namespace

std::vector<Command> EffectCommands() {
    return {
        {"swipe", "TRANSITION [spinner]", "Asks for the curtain, as a scene change does.", Swipe},
        {"fly", "ICON COUNT TARGET [surge]", "Sends icons to it, as a reward does. A surge's wait for a tap.", FlyIn},
    };
}

} // namespace vallowyn::drive
