#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// Greys the woods and flowers that stand in a zone for as long as the zone waits to be restored, and brings them into
// colour step by step with the zone's set-piece groups, as the zone's ground does.
class GroundDecorSaturation final : public Component {
public:
    static void Describe(Fields<GroundDecorSaturation>& fields);

    // The zone's number, and how many steps its ground takes from grey to full colour.
    int Zone = 1;
    int Steps = 3;

    float Saturation() const { return _material ? _material->GetFloat(Material::Saturation, 1) : 1; }

private:
    void OnFirstRun() override;
    void Refresh();

    MaterialPtr _material;
};

} // namespace vallowyn
