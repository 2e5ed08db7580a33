/*
 * Sets off the screen's effects from a scenario line: the curtain, flying icons, toasts and the
 * banner. The curtain, the icons and the banner go out as events on the default message broker,
 * while toasts are called on the ToastSystem found in the scene. A step of the game comes before
 * an event is published or the scene is searched, so that there is a running game to act on.
 * Fly-ins and toasts also put a service they depend on into the application's ServiceContainer.
 */
#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/shell/CollectionAnimationEvent.h"
#include "ui/shell/Toasts.h"

namespace vallowyn::drive {
namespace {

void Swipe(Playthrough& game, Arguments arguments) {
    // Parsed before the step, so a misspelt transition fails without running a frame.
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
    // The search is made once, right after the step, and an empty result fails with an
    // explanation.
    const std::vector<GameObject*> targets = FindShown(game.GetEngine(), arguments[2]);
    if (targets.empty()) throw Failure(ExplainAbsence(game.GetEngine(), arguments[2]));
    auto* effects = game.GetEngine().GetScene().FindComponent<ScreenEffects>();
    if (!effects) throw Failure("the scene has no layer for fly-ins");

    // The effects layer of this scene takes over as IScreenEffects from whatever was registered.
    ServiceContainer::Application().Replace<IScreenEffects>(*effects);
    // The tag ties the first match to Place, which the event below names as its Target, so the two
    // must stay equal.
    targets.front()->GetOrAddComponent<ScreenPositionTag>().UpdateItem(Place);
    // A fourth word makes the icons surge items and open to taps at once: "fly leaf 5 Bag surge"
    // sends five with both flags set, and without the last word both are false.
    const bool isSurge = arguments.size() > 3;
    MessageBroker::Default().Publish(
        CollectionAnimationEvent{.Is3DSpace = true,
                                 .IsSurgeItem = isSurge,
                                 .CanInteract = isSurge,
                                 .Target = Place,
                                 .ItemsToMove = {{arguments[0], std::stoi(arguments[1])}}});
}

// The content resolver that the game's start-up registers, lent to a scene that is played without it for as long as
// its object lives.
class LentContent final : public Component {
public:
    // The container is given the member itself, so the registration must not outlast this object.
    explicit LentContent(Engine& engine) : _installed(engine) {
        ServiceContainer::Application().Register<IAddressableContentResolver>(_resolver);
    }

private:
    void OnDestroyed() override {
        // Another resolver may have been registered since; comparing addresses leaves that one in
        // place.
        if (Resolve<IAddressableContentResolver>() == &_resolver)
            ServiceContainer::Application().Unregister<IAddressableContentResolver>();
    }

    // Declared first because members are built in order of declaration, and _resolver is
    // constructed from this one.
    InstalledContent _installed;
    AddressableContentResolver _resolver{_installed};
};

// Toasts show their pictures through the content resolver.
ToastSystem& Toasts(Playthrough& game) {
    game.Step();
    auto* toasts = game.GetEngine().GetScene().FindComponent<ToastSystem>();
    if (!toasts) throw Failure("the scene has no layer for toasts");
    // A resolver that is already registered is kept, which also stops a second toast from adding a
    // second LentContent. The component sits on the toasts' own object, so the loan ends when that
    // object goes.
    if (!ServiceContainer::Application().Resolve<IAddressableContentResolver>())
        toasts->Object().AddComponent<LentContent>(game.GetEngine());
    return *toasts;
}

ToastLocation LocationOf(const std::string& name) {
    const std::optional<ToastLocation> location = ParseEnum<ToastLocation>(name);
    if (!location) throw Failure(fmt::format("there is no toast location {}", name));
    return *location;
}

void MessageToast(Playthrough& game, Arguments arguments) {
    // Toasts(game) is evaluated before the call's arguments, so the game has already stepped when
    // a wrong location is refused.
    Toasts(game).ShowGenericToast(arguments[1], LocationOf(arguments[0]));
}

void DebugToast(Playthrough& game, Arguments arguments) {
    Toasts(game).ShowDebugToast(arguments[1], LocationOf(arguments[0]));
}

void GainToast(Playthrough& game, Arguments arguments) {
    // The sign is added here: an AMOUNT of 5 is passed on as "+5".
    Toasts(game).ShowIconToast("+" + arguments[1], arguments[2], arguments[3], LocationOf(arguments[0]));
}

// A tap on the toast answers with a notice at the top right, "Opened" and the task's name.
void TaskToast(Playthrough& game, Arguments arguments) {
    // Fails on text that ParseInt rejects, so a mistyped count ends the command before a toast is
    // shown.
    const auto count = [](const std::string& number) {
        const std::optional<int> parsed = ParseInt(number);
        if (!parsed) throw Failure(fmt::format("{} is not a number", number));
        return *parsed;
    };
    ToastSystem& toasts = Toasts(game);
    // The callback may run long after this command has returned. It therefore holds a Handle,
    // tested before use in case the toast system is gone, and its own copy of the name, since
    // arguments is only a view.
    toasts.ShowTaskUpdatedToast({count(arguments[0]), count(arguments[1])}, arguments[2],
                                [toasts = Handle(toasts), name = arguments[2]] {
                                    if (toasts) toasts->ShowGenericToast("Opened " + name, ToastLocation::TopRight);
                                });
}

// As the maintenance record's banner does when the game's administrators write it.
void Banner(Playthrough& game, Arguments arguments) {
    game.Step();
    MessageBroker::Default().Publish(PlayerBannerMessageUpdated{arguments[0]});
}

} // namespace

std::vector<Command> EffectCommands() {
    return {
        {"swipe", "TRANSITION [spinner]", "Asks for the curtain, as a scene change does.", Swipe},
        {"fly", "ICON COUNT TARGET [surge]", "Sends icons to it, as a reward does. A surge's wait for a tap.", FlyIn},
        {"toast message", "LOCATION TEXT", "Shows a notice at TopRight, BottomRight, BottomLeft, TopLeft or TopMiddle.",
         MessageToast},
        {"toast debug", "LOCATION TEXT", "Shows a developer's notice.", DebugToast},
        {"toast gain", "LOCATION AMOUNT ICON NAME", "Shows what a reward brought.", GainToast},
        {"toast task", "DONE OF NAME", "Shows how far a task has come, at the top.", TaskToast},
        {"banner", "TEXT", "Shows every player a message, as the maintenance record's banner does.", Banner},
    };
}

} // namespace vallowyn::drive
