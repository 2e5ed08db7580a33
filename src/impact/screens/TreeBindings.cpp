/*
 * Projects a place in the tree scene onto the canvas by dividing by its depth, and scales the
 * target by that same depth.
 */
#include "impact/screens/TreeBindings.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

void BonusTreePlacementBinding::Describe(Fields<BonusTreePlacementBinding>& fields) {
    fields.Base<TargetBinding<RectTransform, glm::vec3>>()
        .Field("focalLength", &BonusTreePlacementBinding::FocalLength)
        .Field("nearDepth", &BonusTreePlacementBinding::NearDepth);
}

void BonusTreePlacementBinding::Show(RectTransform& target, const glm::vec3& place) {
    // Keeps the divisor above zero. With the default fields, x = 2 at depth 2.6 lands near 692 at
    // half size.
    const float depth = std::max(place.z, 0.1f);
    target.SetAnchoredPosition({place.x / depth * FocalLength, place.y / depth * FocalLength});
    const float scale = NearDepth / depth;
    target.Object().SetLocalScale({scale, scale, 1});
}

} // namespace vallowyn
