#pragma once

#include <string_view>

#include "engine/input/PointerHandlers.h"
#include "ui/bindings/IInvokable.h"
#include "ui/mvvm/ViewBinding.h"

// The bindings whose path names a command, and what makes each of them run it.

namespace vallowyn {

struct Finger;

// A touch on an element with this tag never counts as one outside a panel.
inline constexpr std::string_view TutorialElementTag = "TutorialElement";

// Runs its command with whatever the action carries.
template <class... Argument>
class ActionBinding : public ViewBinding {
public:
    void Bind(BindingSet& set) final { set.Command(Path, _actionEvent); }

protected:
    void RunCommand(const Argument&... argument) const { _actionEvent.Raise(argument...); }

private:
    Event<Argument...> _actionEvent;
};

// For the events of other components and of animations, which a template wires to `Invoke`.
template <class... Argument>
class WiredActionBinding final : public ActionBinding<Argument...> {
public:
    static void Describe(Fields<WiredActionBinding>& fields) {
        fields.template Base<ViewBinding>().Command("Invoke", &WiredActionBinding::Invoke);
    }

    void Invoke(const Argument&... argument) { this->RunCommand(argument...); }
};

using ActionInvokerBinding = WiredActionBinding<>;
using PointerEventActionBinding = WiredActionBinding<PointerEvent>;

// An action of the player's, which does nothing while the player may not interact.
class PlayerActionBinding : public ActionBinding<>, public IInvokable {
public:
    static void Describe(Fields<PlayerActionBinding>& fields);

    void Invoke() final { RunCommand(); }

    bool CanBeLockedByPermissions = true;

protected:
    void RunOn(const Event<>& interaction);
};

// A tap on the button of its object.
class ButtonActionBinding final : public PlayerActionBinding {
    void OnCreated() override;
};

// One of the gestures that the ButtonEvents of its object report.
class ButtonEventActionBinding final : public PlayerActionBinding {
public:
    VALLOWYN_NESTED_ENUM(ActionTypes, PointerDown, PointerUp, PointerClick, PointerExit, PointerBeginDrag,
                         PointerEndDrag, PointerDoubleTap);

    static void Describe(Fields<ButtonEventActionBinding>& fields);

    ActionTypes ActionType = ActionTypes::PointerDown;

private:
    void OnCreated() override;
};

// A dragged element being let go over its object.
class DropActionBinding final : public ActionBinding<>, public IDropHandler {
public:
    void OnDrop(const PointerEvent&) override { RunCommand(); }
};

// The same, for a command that takes the pointer event.
class DropPointerEventActionBinding final : public ActionBinding<PointerEvent>, public IDropHandler {
public:
    void OnDrop(const PointerEvent& event) override { RunCommand(event); }
};

// A touch outside a panel or, when inverted, on it.
class BlurBinding final : public ActionBinding<> {
public:
    static void Describe(Fields<BlurBinding>& fields);

    Handle<GameObject> Inside;
    bool Inverted = false;

private:
    void OnEnabled() override;
    void OnDisabled() override { _touches.Cancel(); }
    void OnFingerDown(const Finger& finger);

    Subscription _touches;
};

} // namespace vallowyn
