#pragma once

#include "base/reactive/Event.h"
#include "engine/canvas/Image.h"
#include "engine/input/PointerHandlers.h"

namespace vallowyn {

// What all controls share: they give a little under a finger, and can be made unavailable.
class Control : public Component, public IPressHandler {
public:
    static void Describe(Fields<Control>& fields);

    // False also while a canvas group above it says so.
    bool IsInteractable() const;
    void SetInteractable(bool isInteractable);

    // The image that stands for the control: the one it was given, or else its own object's.
    Image* TargetImage() const;
    void SetTargetImage(Handle<Image> image);

    // The scale under a finger.
    float PressScale = 0.94f;
    // What the target image shows while the control is unavailable. Without one, the whole control fades.
    Sprite DisabledSprite;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowAvailability();
    void EaseScaleTo(float scale);

    bool _isInteractable = true;
    Handle<Image> _targetImage;
    Subscription _easing;
};

} // namespace vallowyn
