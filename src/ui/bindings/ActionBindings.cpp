/*
 * Runs view commands in answer to button taps, pointer events and touches outside an element. The
 * two button bindings choose an event when they are created and leave the rest to RunOn, which
 * puts the permission check in front of the command. BlurBinding listens to every finger press
 * instead and does its own hit test, without that check.
 */
#include "ui/bindings/ActionBindings.h"

#include <algorithm>

#include "contracts/progression/IPermissionService.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "ui/bindings/ButtonEvents.h"

namespace vallowyn {

void PlayerActionBinding::Describe(Fields<PlayerActionBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("canBeLockedByPermissions", &PlayerActionBinding::CanBeLockedByPermissions)
        .Command("Invoke", &PlayerActionBinding::Invoke);
}

// The screens before sign-in have no permission service, and are never locked.
void PlayerActionBinding::RunOn(const Event<>& interaction) {
    // Whether a lock can apply is settled once, at subscription, but the permission itself is
    // asked at each interaction, so a lock that comes or goes later counts from the next tap.
    const bool isLockable = CanBeLockedByPermissions && Resolve<IPermissionService>();
    interaction.Subscribe(*this, [this, isLockable] {
        const auto* permissions = isLockable ? Resolve<IPermissionService>() : nullptr;
        if (!permissions || permissions->HasPermission(Feature::PlayerCanInteract)) RunCommand();
    });
}

void ButtonActionBinding::OnCreated() {
    RunOn(Own<Button>().Clicked);
}

void ButtonEventActionBinding::Describe(Fields<ButtonEventActionBinding>& fields) {
    fields.Base<PlayerActionBinding>().Field("actionType", &ButtonEventActionBinding::ActionType);
}

void ButtonEventActionBinding::OnCreated() {
    const ButtonEvents& events = Object().GetOrAddComponent<ButtonEvents>();
    // Read once, at creation: changing the action type afterwards does not move the subscription.
    switch (ActionType) {
    case ActionTypes::PointerDown: return RunOn(events.PointerDown);
    case ActionTypes::PointerUp: return RunOn(events.PointerUp);
    case ActionTypes::PointerClick: return RunOn(events.PointerClick);
    case ActionTypes::PointerExit: return RunOn(events.PointerExit);
    case ActionTypes::PointerBeginDrag: return RunOn(events.PointerBeginDrag);
    case ActionTypes::PointerEndDrag: return RunOn(events.PointerEndDrag);
    case ActionTypes::PointerDoubleTap: return RunOn(events.PointerDoubleTap);
    }
}

void BlurBinding::Describe(Fields<BlurBinding>& fields) {
    fields.Base<ViewBinding>().Field("inside", &BlurBinding::Inside).Field("inverted", &BlurBinding::Inverted);
}

void BlurBinding::OnEnabled() {
    _touches =
        GetEngine().GetInput().FingerDown.Subscribe(*this, [this](const Finger& finger) { OnFingerDown(finger); });
}

void BlurBinding::OnFingerDown(const Finger& finger) {
    // Tutorial elements count as inside, so touching one does not pass for a touch elsewhere.
    const auto countsAsInside = [this](GameObject* hit) { return Inside == hit || hit->Tag() == TutorialElementTag; };
    // Normally the command runs when no hit is inside, which includes a touch that hits nothing.
    // With Inverted set it runs when at least one hit is inside.
    if (std::ranges::any_of(GetEngine().GetInput().RayCastUi(finger.Position), countsAsInside) == Inverted)
        RunCommand();
}

} // namespace vallowyn
