#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace vallowyn {

// Grows a label that stands in the world as the camera zooms out beyond a lens size, so that it never draws smaller
// on the screen than it does at that size; closer in, it keeps the size that its template gives it, down to a second
// lens size below which it keeps the size that it draws at there.
class MinimumScreenScale final : public Component {
public:
    static void Describe(Fields<MinimumScreenScale>& fields);

    // How much the object grows under a lens of this size.
    float ScaleAt(float lensSize) const;

    float FromLensSize = 12;
    // Closer in than this lens it shrinks with the lens, so that a presentation's close zoom draws it no larger than
    // this lens does; 0 lets it grow with the island.
    float ToLensSize = 0;

private:
    void OnFirstRun() override;
    void OnLateUpdate(float deltaTime) override;

    glm::vec3 _restScale{1};
    float _seenLensSize = 0;
};

} // namespace vallowyn
