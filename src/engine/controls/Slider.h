#pragma once

#include "engine/controls/Control.h"

namespace vallowyn {

// Picks a number by a position along its rectangle, inside the padding.
class Slider final : public Control, public IDragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    Slider() { PressScale = 1; }

    float Value() const { return _value; }
    // Keeps the value within the bounds.
    void SetValue(float value);
    float MinValue() const { return _min; }
    void SetMinValue(float min);
    float MaxValue() const { return _max; }
    void SetMaxValue(float max);

    bool WholeNumbers = false;
    // Is filled as far as the value goes.
    Handle<Image> Bar;
    // Is anchored at the value, within its parent.
    Handle<RectTransform> Knob;

    Event<float> ValueChanged;

    void OnPointerClick(const PointerEvent& event) override { Follow(event); }
    void OnDrag(const PointerEvent& event) override { Follow(event); }
    bool WantsDrag(glm::vec2 movement) const override { return std::abs(movement.x) >= std::abs(movement.y); }

private:
    void OnCreated() override { ShowValue(); }
    void Follow(const PointerEvent& event);
    void ShowValue();

    float _value = 0;
    float _min = 0;
    float _max = 1;
};

} // namespace vallowyn
