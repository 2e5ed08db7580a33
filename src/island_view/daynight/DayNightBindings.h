#pragma once

#include <map>
#include <optional>

#include "contracts/island/DayNightCyclePresence.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/motion/Tween.h"
#include "engine/render/Material.h"
#include "engine/world/Lighting.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/daynight/DayNightEvent.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// Follows the hour on the sprite's material, the sun, or the colour grade of its object, as its switches say.
class IdleDayNightBinding final : public Component {
public:
    static constexpr const char* DayNightProperty = "_DayNightValue";

    static void Describe(Fields<IdleDayNightBinding>& fields);

    void WireData(float value);
    void GetRefs();
    void UpdateDayNightVisuals(const DayNightEvent& hour);

    bool IsShader = false;
    bool IsPostProcessing = false;
    bool IsLight = false;
    Color DayColor = Color::White();
    Color NightColor = Color::White();

private:
    void OnCreated() override;

    float _dayNightValue = 0;
    MaterialPtr _material;
    Handle<Light> _light;
    Handle<PostProcessVolume> _volume;
};

// Shows the day material only in full day, and the night material at any other hour.
class DayNightMaterialSwapBinding final : public Component {
public:
    static void Describe(Fields<DayNightMaterialSwapBinding>& fields);

    void UpdateDayNightVisuals(const DayNightEvent& hour);

    MaterialPtr DayMaterial;
    MaterialPtr NightMaterial;

private:
    void OnCreated() override;
};

// Gives a text its day or its night font material by a view model's cycle. Both keeps what it has.
class FontAssetDayNightBinding final : public PropertyBinding<DayNightCyclePresence> {
public:
    static void Describe(Fields<FontAssetDayNightBinding>& fields);

private:
    void PropertyUpdated(DayNightCyclePresence cycle) override;

    MaterialPtr _dayTimeFontMaterial;
    MaterialPtr _nightTimeFontMaterial;
};

// Shows the picture that belongs to a view model's cycle, and keeps the one it has for a cycle without one.
class ImageDayNightBinding final : public PropertyBinding<DayNightCyclePresence> {
public:
    static void Describe(Fields<ImageDayNightBinding>& fields);

private:
    void PropertyUpdated(DayNightCyclePresence cycle) override;

    std::map<DayNightCyclePresence, Sprite> _dayNight;
    Handle<Image> _image;
};

// Publishes the hour as it eases between day and night, so that the continuous followers have something to follow:
// at once when the island opens, then over a transition whenever the clock turns.
class DayNightHourPublisher final : public Component {
public:
    static void Describe(Fields<DayNightHourPublisher>& fields);

    // The hour at a share of day, from 0 (night) to 1.
    DayNightEvent HourAt(float dayShare) const;

private:
    void OnCreated() override;
    void OnFirstRun() override;
    void Publish(float dayShare) const;

    float _transitionSeconds = 2;
    float _dayColorTemp = 5500;
    float _nightColorTemp = 9500;
    float _dayLightRotation = 30;
    float _nightLightRotation = 200;
    float _dayShare = 1;
    Tween _blend;
};

} // namespace vallowyn
