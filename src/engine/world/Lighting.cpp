/*
 * Registers tints with World while they are enabled and works out the colour each one adds.
 * World::FollowTints multiplies them all into one tint, so the order of enabling does not matter.
 */
#include "engine/world/Lighting.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

constexpr float WarmKelvin = 2000;
constexpr float WhiteKelvin = 5500;
constexpr float CoolKelvin = 15000;
constexpr Color WarmLight = Color::FromRgb(0xFF9A4A);
constexpr Color CoolLight = Color::FromRgb(0xA8C4FF);

} // namespace

void WorldTint::OnEnabled() {
    GetEngine().GetWorld()._tints.push_back(this);
}

void WorldTint::OnDisabled() {
    std::erase(GetEngine().GetWorld()._tints, this);
}

void PostProcessVolume::Describe(Fields<PostProcessVolume>& fields) {
    fields.Field("colorFilter", &PostProcessVolume::ColorFilter);
}

void Light::Describe(Fields<Light>& fields) {
    fields.Field("colorTemperature", &Light::ColorTemperature);
}

Color Light::Tint() const {
    // The eye sees even steps in the reciprocal of the temperature.
    const float kelvin = std::clamp(ColorTemperature, WarmKelvin, CoolKelvin);
    const bool isWarm = kelvin < WhiteKelvin;
    const float extreme = isWarm ? WarmKelvin : CoolKelvin;
    // Runs from 0 at white to 1 at the extreme. 3000 K gives about 0.00015 / 0.00032, or 0.48 of
    // the way to WarmLight, where even steps in kelvin would give 0.71.
    const float share = (1 / kelvin - 1 / WhiteKelvin) / (1 / extreme - 1 / WhiteKelvin);
    return Color::Lerp(Color::White(), isWarm ? WarmLight : CoolLight, share);
}

} // namespace vallowyn
