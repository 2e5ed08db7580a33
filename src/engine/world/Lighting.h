#pragma once

#include <optional>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace vallowyn {

template <class T>
class Fields;

// Something that tints every sprite of the world while it is enabled.
class WorldTint : public Component {
public:
    virtual Color Tint() const = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// The sun. Sprites carry their own shading, so only its colour shows and not its direction.
class Light final : public WorldTint {
public:
    static void Describe(Fields<Light>& fields);

    // In kelvin: 5500 is white, less is warmer and more is cooler.
    float ColorTemperature = 5500;

    Color Tint() const override;
};

// Grades the colours of the world, and leaves the canvases alone.
class PostProcessVolume final : public WorldTint {
public:
    static void Describe(Fields<PostProcessVolume>& fields);

    // Absent when the volume adjusts no colours.
    std::optional<Color> ColorFilter;

    Color Tint() const override { return ColorFilter.value_or(Color::White()); }
};

} // namespace vallowyn
