#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "ui/bindings/TargetBinding.h"

namespace vallowyn {

class RectTransform;

// Stands a bonus tree of the celebration where its place in the tree scene falls on the screen: the farther away,
// the nearer the horizon and the smaller. Places are in the scene's units, with the depth as z.
class BonusTreePlacementBinding final : public TargetBinding<RectTransform, glm::vec3> {
public:
    static void Describe(Fields<BonusTreePlacementBinding>& fields);

    float FocalLength = 900;
    float NearDepth = 1.3f; // where a tree is drawn at its own size

private:
    void Show(RectTransform& target, const glm::vec3& place) override;
};

} // namespace vallowyn
