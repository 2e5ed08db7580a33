/*
 * Turns a pointer's place along a padded track into a number between two bounds. Clicks and drags
 * pass through Follow into SetValue, and so does a moved bound, to have the value clamped anew.
 * SetValue then redraws bar and knob before it tells the listeners.
 */
#include "engine/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "base/reflect/Fields.h"
#include "engine/canvas/Canvas.h"

namespace vallowyn {

void Slider::Describe(Fields<Slider>& fields) {
    fields.Base<Control>()
        .Accessor("min", &Slider::MinValue, &Slider::SetMinValue)
        .Accessor("max", &Slider::MaxValue, &Slider::SetMaxValue)
        .Accessor("value", &Slider::Value, &Slider::SetValue)
        .Field("wholeNumbers", &Slider::WholeNumbers)
        .Field("bar", &Slider::Bar)
        .Field("knob", &Slider::Knob)
        .Field("onChange", &Slider::ValueChanged);
}

// The bounds arrive one after the other and may cross in between. The lower one then wins.
void Slider::SetValue(float value) {
    value = std::max(_min, std::min(WholeNumbers ? std::round(value) : value, _max));
    const bool hasChanged = std::exchange(_value, value) != value;
    // Needed even for an unchanged value, since a moved bound shifts the share: 5 is half of 0 to
    // 10 but a quarter of 0 to 20.
    ShowValue();
    if (hasChanged) ValueChanged.Raise(value);
}

void Slider::SetMinValue(float min) {
    _min = min;
    SetValue(_value);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    SetValue(_value);
}

void Slider::Follow(const PointerEvent& event) {
    const std::optional<glm::vec2> point = ScreenToLocal(Object(), event.Position);
    if (!point || !Object().Rect() || !IsInteractable()) return;
    const Rect track = Shrunk(Object().Rect()->Area(), Object().Rect()->Padding());
    // With a track from 10 to 110 and bounds 0 and 5, a pointer at 60 gives 2.5. Past the ends
    // this extrapolates, and SetValue clamps it.
    if (track.Width() > 0) SetValue(std::lerp(_min, _max, (point->x - track.Min.x) / track.Width()));
}

void Slider::ShowValue() {
    const float share = _max > _min ? (_value - _min) / (_max - _min) : 0;
    if (Bar) Bar->SetFillAmount(share);
    if (Knob) Knob->SetAnchors({share, 0.5f}, {share, 0.5f});
}

} // namespace vallowyn
