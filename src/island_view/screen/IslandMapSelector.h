#pragma once

#include "engine/scene/Component.h"

namespace vallowyn {

// Shows the island of the context being played: of its children, only the one named after the context's map stays
// active. A context whose map has no child here leaves them as the scene made them.
class IslandMapSelector final : public Component {
private:
    void OnCreated() override;
};

} // namespace vallowyn
