/*
 * Turns the clock's day or night into a gliding hour and shows it on sprites, lights, colour
 * grading, text and pictures. The publisher blends a share of day, 0 at night and 1 by day, and
 * sends it as a DayNightEvent through the message broker, where the sprite, light and grading
 * followers pick it up. The font and picture bindings stay outside that path: they receive a plain
 * cycle through PropertyUpdated and switch at once, without a blend.
 */
#include "island_view/daynight/DayNightBindings.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "base/reflect/Fields.h"
#include "contracts/island/IGameTimeService.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void IdleDayNightBinding::Describe(Fields<IdleDayNightBinding>& fields) {
    fields.Field("isShader", &IdleDayNightBinding::IsShader)
        .Field("isPostProcessing", &IdleDayNightBinding::IsPostProcessing)
        .Field("isLight", &IdleDayNightBinding::IsLight)
        .Field("dayColor", &IdleDayNightBinding::DayColor)
        .Field("nightColor", &IdleDayNightBinding::NightColor);
}

void IdleDayNightBinding::OnCreated() {
    WireData(0);
    GetRefs();
}

void IdleDayNightBinding::WireData(float value) {
    MessageBroker::Default().Subscribe<DayNightEvent>(
        *this, [this](const DayNightEvent& hour) { UpdateDayNightVisuals(hour); });
    _dayNightValue = value;
}

// Looks up only what a switch asks for and what is still unset, so a repeated call fills gaps and
// keeps the references already found. A component that is absent stays null, and the update then
// skips that part.
void IdleDayNightBinding::GetRefs() {
    if (IsPostProcessing && !_volume) _volume = Object().GetComponent<PostProcessVolume>();
    if (IsLight && !_light) _light = Object().GetComponent<Light>();
    if (IsShader && !_material) {
        // Only the first material of the sprite receives the hour. The check for an empty list
        // must come before front().
        if (auto* sprite = Object().GetComponent<SpriteRenderer>(); sprite && !sprite->SharedMaterials().empty()) {
            _material = sprite->SharedMaterials().front();
        }
    }
}

// The shader reads 0 by day and 1 by night, the opposite of the hour.
void IdleDayNightBinding::UpdateDayNightVisuals(const DayNightEvent& hour) {
    if (IsShader && _material) _material->SetFloat(DayNightProperty, 1 - hour.DayNightValue);
    if (IsLight && _light) {
        // The hour turns the light about y alone; x and z are read back and written unchanged,
        // which keeps the tilt set in the scene.
        const glm::vec3 angles = _light->Object().EulerAngles();
        _light->Object().SetEulerAngles({angles.x, hour.LightRotation, angles.z});
        _light->ColorTemperature = hour.ColorTemp;
    }
    if (IsPostProcessing && _volume) {
        // An hour of 0.25 gives 0.75, three quarters of the way to NightColor. The clamp holds the
        // filter between the two colours if an hour falls outside 0 to 1.
        _volume->ColorFilter = Color::Lerp(DayColor, NightColor, std::clamp(1 - hour.DayNightValue, 0.f, 1.f));
    }
}

void DayNightMaterialSwapBinding::Describe(Fields<DayNightMaterialSwapBinding>& fields) {
    fields.Field("dayMaterial", &DayNightMaterialSwapBinding::DayMaterial)
        .Field("nightMaterial", &DayNightMaterialSwapBinding::NightMaterial);
}

void DayNightMaterialSwapBinding::OnCreated() {
    MessageBroker::Default().Subscribe<DayNightEvent>(*this, [this](const auto& hour) { UpdateDayNightVisuals(hour); });
}

void DayNightMaterialSwapBinding::UpdateDayNightVisuals(const DayNightEvent& hour) {
    auto* sprite = Object().GetComponent<SpriteRenderer>();
    if (!sprite) return;
    // The comparison is exact, so 0.99 in the middle of a blend already counts as night. Going
    // into night the sprite swaps as soon as the value drops below 1; going into day it waits
    // until the value reaches 1.
    const MaterialPtr& material = hour.DayNightValue == 1 ? DayMaterial : NightMaterial;
    // An unset material leaves the sprite as it is; a set one replaces the sprite's whole list
    // with that single entry.
    if (material) sprite->SetMaterials({material});
}

void FontAssetDayNightBinding::Describe(Fields<FontAssetDayNightBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("dayTimeFontMaterial", &FontAssetDayNightBinding::_dayTimeFontMaterial)
        .Field("nightTimeFontMaterial", &FontAssetDayNightBinding::_nightTimeFontMaterial);
}

void FontAssetDayNightBinding::PropertyUpdated(DayNightCyclePresence cycle) {
    auto* label = Object().GetComponent<Label>();
    if (!label || cycle == DayNightCyclePresence::Both) return;
    const MaterialPtr& material = cycle == DayNightCyclePresence::Night ? _nightTimeFontMaterial : _dayTimeFontMaterial;
    if (material) label->SetMaterial(material);
}

void ImageDayNightBinding::Describe(Fields<ImageDayNightBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("dayNight", &ImageDayNightBinding::_dayNight)
        .Field("image", &ImageDayNightBinding::_image);
}

void ImageDayNightBinding::PropertyUpdated(DayNightCyclePresence cycle) {
    // An image wired in the fields wins over the one on the binding's own object.
    Image* image = _image ? _image.Get() : Object().GetComponent<Image>();
    // Searching with find leaves the map untouched, where indexing would insert an empty sprite
    // for a cycle that has none.
    const auto sprite = _dayNight.find(cycle);
    if (image && sprite != _dayNight.end()) image->SetSprite(sprite->second);
}

void DayNightHourPublisher::Describe(Fields<DayNightHourPublisher>& fields) {
    fields.Field("transitionSeconds", &DayNightHourPublisher::_transitionSeconds)
        .Field("dayColorTemp", &DayNightHourPublisher::_dayColorTemp)
        .Field("nightColorTemp", &DayNightHourPublisher::_nightColorTemp)
        .Field("dayLightRotation", &DayNightHourPublisher::_dayLightRotation)
        .Field("nightLightRotation", &DayNightHourPublisher::_nightLightRotation);
}

// Temperature and rotation run linearly from the night value to the day value. With the default
// fields, a share of 0.5 gives 7500 and 115, and IsDay is already true.
DayNightEvent DayNightHourPublisher::HourAt(float dayShare) const {
    return {.IsDay = dayShare >= 0.5f,
            .DayNightValue = dayShare,
            .ColorTemp = _nightColorTemp + (_dayColorTemp - _nightColorTemp) * dayShare,
            .LightRotation = _nightLightRotation + (_dayLightRotation - _nightLightRotation) * dayShare};
}

void DayNightHourPublisher::OnCreated() {
    auto* clock = ServiceLocator::Get<IGameTimeService>();
    // Without a clock nothing is subscribed and _dayShare keeps its initial 1, so the first run
    // publishes full day.
    if (!clock) return;
    // Every cycle other than Day maps to 0, Both included.
    const auto shareOf = [](DayNightCyclePresence cycle) { return cycle == DayNightCyclePresence::Day ? 1.f : 0.f; };
    _dayShare = shareOf(clock->CurrentCycle());
    clock->OnDayNightCycleChanged().Subscribe(*this, [this, shareOf](DayNightCyclePresence cycle) {
        // The running blend is stopped first, so that two never write _dayShare together. The new
        // one starts from the share reached so far: a turn back to day at 0.4 runs from 0.4 to 1,
        // with no jump, over the full transition time.
        _blend.Kill();
        _blend = Tween::Value(_dayShare, shareOf(cycle), _transitionSeconds,
                              [this](float share) {
                                  // The share is stored as well as published, because the next
                                  // blend takes its start from it.
                                  _dayShare = share;
                                  Publish(share);
                              })
                     .SetEase(Ease::InOutSine)
                     .Play(*this);
    });
}

// Waits for the frame loop, so that every follower in the scene has subscribed by then.
void DayNightHourPublisher::OnFirstRun() {
    // If the clock has turned before this runs, the active blend publishes the hours itself.
    if (!_blend.IsActive()) Publish(_dayShare);
}

void DayNightHourPublisher::Publish(float dayShare) const {
    MessageBroker::Default().Publish(HourAt(dayShare));
}

} // namespace vallowyn
