#pragma once

#include <vector>

#include "engine/render/Material.h"

namespace vallowyn {

// What the plant activation effect needs of the node placement above a plantable: the tintable materials of its plant
// container and of its stage art, and the wind over them.
class IPlantableHost {
public:
    virtual ~IPlantableHost() = default;

    // False while the placement has no stage art, and then there is nothing to tint.
    virtual bool HasNodeStage() const = 0;
    // The plant container's materials, then the stage's.
    virtual std::vector<MaterialPtr> GetPlantableMaterials() const = 0;
    virtual void SetWind(int intensity) = 0;
};

// Node art that plays its activation when a tap revives its plant.
class IActivatableNodeArt {
public:
    virtual ~IActivatableNodeArt() = default;
    virtual void TriggerActivation() = 0;
};

} // namespace vallowyn
