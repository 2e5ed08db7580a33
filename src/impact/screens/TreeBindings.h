#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "ui/bindings/TargetBinding.h"

namespace vallowyn {

class Label;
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

// Translates a fixed key each time its label is shown. The celebration lies on the screens' root, which is made
// before the game's texts have loaded, so a key translated once at its making would stay a key.
class LocalizedOnShowBinding final : public Component {
public:
    static void Describe(Fields<LocalizedOnShowBinding>& fields);

    std::string Key;

private:
    void OnEnabled() override;
};

} // namespace vallowyn
