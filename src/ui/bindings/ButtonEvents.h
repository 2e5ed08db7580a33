#pragma once

#include "base/reactive/Event.h"
#include "engine/controls/Button.h"
#include "engine/input/PointerHandlers.h"
#include "ui/bindings/IInvokable.h"

namespace vallowyn {

// Turns the presses and drags of its element into events, among them the double tap and the long press.
class ButtonEvents final : public Component, public IPressHandler, public IDragHandler {
public:
    static constexpr int PressHoldThresholdMilliseconds = 750;
    static constexpr int DoubleTapThresholdMilliseconds = 350;

    static void Describe(Fields<ButtonEvents>& fields);

    Event<> PointerDown;
    Event<> PointerUp;
    Event<> PointerClick;
    Event<> PointerExit;
    Event<> PointerBeginDrag;
    Event<> PointerEndDrag;
    Event<> PointerPressHeld;
    Event<> PointerDoubleTap;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool WantsDrag(glm::vec2 movement) const override;

private:
    bool _awaitsSecondTap = false;
    bool _isSelected = false;
};

// A button that the tutorial can press, although no binding is on it.
class InvokableButton final : public Button, public IInvokable {
public:
    void Invoke() override { Clicked.Raise(); }
};

// Every button here answers to whichever pointer taps it.
using CustomButton = Button;

} // namespace vallowyn
